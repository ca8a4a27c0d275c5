;; Evaluation rules, application and multiple values.
> ((lambda (x) (* x 2)) 3)
6
> (funcall '(lambda (x) x) 1)
1
> (funcall #'car '(1 2))
1
> (apply #'+ 1 2 '(3 4))
10
> (apply #'+ '())
0
> (apply #'+ 1 2)
error: last argument must be a list - 2
> (apply #'+)
error: too few arguments
> (funcall)
error: too few arguments
> (funcall 'if t 1 2)
error: bad function - #<FSubr-IF: #{addr}>
> (funcall nil)
error: bad function - NIL
> (undefined-function 1)
error: unbound function - UNDEFINED-FUNCTION
> ((foo) 1)
error: bad function - (FOO)
> (3 4)
error: bad function - 3
> (eval '(+ 1 2))
3
> (let ((x 5)) (eval 'x))
error: unbound variable - X
> (values 1 2)
1
2
> (values)
> (multiple-value-call #'list (values 1 2 3) (values))
(1 2 3)
> (setq l nil)
NIL
> (dotimes (i 129) (setq l (cons i l)))
NIL
> (apply #'values l)
error: too many values 
> (length (multiple-value-call #'list (apply #'values (cdr l))))
128
> (macroexpand-1 '(foo))
(FOO)
NIL
> (defmacro twice (x) (list 'progn x x))
TWICE
> (macroexpand-1 '(twice (print 1)))
(PROGN (PRINT 1) (PRINT 1))
T
> (defmacro thrice (x) (list 'twice x))
THRICE
> (macroexpand '(thrice 7))
(PROGN 7 7)
T
> (macroexpand 7)
7
NIL
> (funcall 'twice 1)
error: bad function - #<Closure-TWICE: #{addr}>
> (setq *displace-macros* t)
T
> (defun use-twice () (twice 5))
USE-TWICE
> (use-twice)
5
> (get-lambda-expression #'use-twice)
(LAMBDA NIL (PROGN 5 5))
NIL
USE-TWICE
> (setq *displace-macros* nil)
NIL
> (get-lambda-expression 3)
NIL
T
NIL
> (let ((y 1)) (get-lambda-expression (lambda (x) (+ x y))))
(LAMBDA (X) (+ X Y))
T
NIL
