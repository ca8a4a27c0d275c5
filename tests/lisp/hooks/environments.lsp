;; An environment given to EVALHOOK must have the shape the evaluator walks.
> (evalhook 'x nil nil '((((x . 1)))))
1
> (evalhook '(f 1) nil nil '(nil . (((f . car)))))
error: bad function - CAR
> (evalhook 'x nil nil '((5)))
error: bad argument type - ((5))
> (evalhook 'x nil nil '(((a . 1)) . 7))
error: bad argument type - (((A . 1)) . 7)
> (evalhook '(f) nil nil '(nil . ((5))))
error: bad argument type - (NIL (5))
> (setq *print-length* 3 *print-level* 3)
3
> (progn (setq frame (list (cons 'y 2))) (setf (cdr frame) frame) (evalhook 'y nil nil (list (list frame))))
error: bad argument type - (((# # # ... )))
