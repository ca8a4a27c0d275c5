;; forms: MULTIPLE-VALUE-CALL, MULTIPLE-VALUE-PROG1 and NTH-VALUE
> (multiple-value-call #'list (values 1 2) (values) 3)
(1 2 3)
> (multiple-value-call #'list)
NIL
> (multiple-value-call #'+ (values 1 2) (values 3 4))
10
> (multiple-value-call (lambda (&rest r) (reverse r)) (values 1 2) 3)
(3 2 1)
> (multiple-value-call #'values (values 1 2) 3)
1
2
3
> (multiple-value-call 'list (values 'a 'b))
(A B)
> (multiple-value-call)
error: too few arguments
> (multiple-value-prog1 (values 1 2) 3)
1
2
> (multiple-value-prog1)
NIL
> (multiple-value-prog1 (values))
> (multiple-value-prog1 (values) 1)
> (setq log nil)
NIL
> (multiple-value-prog1 (values 'a 'b) (setq log (cons 1 log)) (values 3 4 5))
A
B
> log
(1)
> (nth-value 1 (values 'a 'b))
B
> (nth-value 0 (values 'a 'b))
A
> (nth-value 5 (values 'a))
NIL
> (nth-value -1 (values 'a))
NIL
> (nth-value 0 (values))
NIL
> (nth-value 1 (values 1 2))
2
> (nth-value (+ 0 1) (values 1 2))
error: bad argument type - (+ 0 1)
> (nth-value 'x 1)
error: bad argument type - (QUOTE X)
> (nth-value 1)
error: too few arguments
> (nth-value 1 2 3)
error: too many arguments
;; the values of the last form pass through the binding and block forms
> (let ((x 1)) (values x 2))
1
2
> (flet ((f () (values 1 2))) (block b (catch 'c (unwind-protect (f)))))
1
2
> (multiple-value-call #'list (let () (values 1 2)) (progn (values 3 4)))
(1 2 3 4)
