;; forms: PROGN, PROG1 and PROG2
> (progn)
NIL
> (progn 1 2 (values 3 4))
3
4
> (prog1)
NIL
> (prog1 1 2 3)
1
> (prog1 (values 1 2))
1
> (prog1 (values) 2)
NIL
> (prog2)
NIL
> (prog2 1)
1
> (prog2 1 2 3)
2
> (prog2 1 (values 2 3) 4)
2
;; every form is evaluated, in order
> (setq log nil)
NIL
> (prog1 (setq log (cons 1 log)) (setq log (cons 2 log)) (setq log (cons 3 log)))
(1)
> log
(3 2 1)
> (prog2 (setq log nil) (setq log (cons 'a log)) (setq log (cons 'b log)))
(A)
> log
(B A)
