;; forms: LET, LET*, the binding list parser, FLET, LABELS, MACROLET, PROGV
> (let ((x 1)) (let ((x 2) (y x)) y))
1
> (let ((x 1)) (let* ((x 2) (y x)) y))
2
> (let (x (y) (z 3)) (list x y z))
(NIL NIL 3)
> (let ((x 1 2)) x)
1
> (let () 5)
5
> (let ((x 1)))
NIL
> (let ((x 1)) (values x 2))
1
2
> (let (5) 1)
error: bad binding
> (let ("x") 1)
error: bad binding
> (let ((5 1)) 1)
error: bad argument type - 5
> (let ((nil 1)) 1)
error: bad argument type - NIL
> (let ((x . 1)) x)
error: too few arguments - 1
> (let ((t 1)) t)
error: can't assign/bind to constant - T
> (let* (t) t)
error: can't assign/bind to constant - T
> (let ((:k 1)) 1)
error: can't assign/bind to constant - :K
> (let 5 1)
error: bad argument type - 5
> (let)
error: too few arguments
> (let*)
error: too few arguments
;; the constant check comes after the initial value form
> (setq n 0)
0
> (let ((pi (setq n 1))) pi)
error: can't assign/bind to constant - PI
> n
1
;; special variables: bound dynamically, parallel in LET, in order in LET*
> (defvar *sp* 'global)
*SP*
> (defun read-sp () *sp*)
READ-SP
> (let ((*sp* 'inner)) (read-sp))
INNER
> *sp*
GLOBAL
> (let ((*sp* 1) (y *sp*)) (list (read-sp) y))
(1 GLOBAL)
> (let* ((*sp* 1) (y *sp*)) (list (read-sp) y))
(1 1)
> (let ((a 1) (*sp* 2) (b 3)) (list a (read-sp) b))
(1 2 3)
> *sp*
GLOBAL
;; the bindings are undone by an error, a THROW and a RETURN
> (let ((*sp* 'err)) (car 1))
error: bad argument type - 1
> *sp*
GLOBAL
> (catch 'out (let ((*sp* 'thrown)) (throw 'out (read-sp))))
THROWN
> *sp*
GLOBAL
> (block b (let* ((*sp* 'returned)) (return-from b (read-sp))))
RETURNED
> *sp*
GLOBAL
;; an error in the middle of a binding list undoes the bindings made before it
> (let* ((*sp* 'half) (x (car 1))) x)
error: bad argument type - 1
> *sp*
GLOBAL
> (let ((x 10)) (let* ((x (+ x 1)) (x (* x 2))) x))
22
;; closures capture the frame of LET
> (progn (setq f (let ((c 0)) (lambda () (setq c (+ c 1))))) t)
T
> (list (funcall f) (funcall f))
(1 2)
;; FLET, LABELS and MACROLET
> (flet ((f () 1)) (flet ((f () 2) (g () (f))) (g)))
1
> (flet ((f () 1)) (labels ((f () 2) (g () (f))) (g)))
2
> (labels ((fact (n) (if (< n 2) 1 (* n (fact (- n 1)))))) (fact 10))
3628800
> (flet ((f (x) (* x 2))) (f 21))
42
> (flet ((f (x) x) (f (x) (list x))) (f 1))
(1)
> (flet ((f () (values 1 2))) (f))
1
2
> (flet ())
NIL
> (flet ((f (x) (return-from f (list 'out x)) 'no)) (f 3))
(OUT 3)
> (macrolet ((twice (x) (list 'progn x x))) (let ((n 0)) (twice (setq n (+ n 1))) n))
2
> (flet ((car (x) 'mine)) (car '(1)))
MINE
> (car '(1))
1
> (flet (f) 1)
error: too few arguments - F
> (flet ((f)) 1)
error: too few arguments - NIL
> (flet ((5 ())) 1)
error: bad argument type - 5
> (flet ((nil ())) 1)
error: bad argument type - NIL
> (labels ((f 5)) 1)
error: bad argument type - 5
> (flet 5)
error: bad argument type - 5
> (macrolet)
error: too few arguments
;; PROGV binds any symbols dynamically
> (progv '(a b) '(1) (list a (boundp 'b)))
(1 NIL)
> (boundp 'a)
NIL
> (progv '(*sp*) '(progv) (read-sp))
PROGV
> *sp*
GLOBAL
> (progv '(x) '(1 2 3) x)
1
> (progv nil nil)
NIL
> (progv nil nil (values 1 2))
1
2
> (progv '(1) nil)
error: expecting a symbol - 1
> (progv '(t) '(1))
error: can't assign/bind to constant - T
> (progv 5 nil)
error: bad argument type - 5
> (progv nil 5)
error: bad argument type - 5
> (progv nil)
error: too few arguments
> (progv '(*sp* c) '(partial) (car 1))
error: bad argument type - 1
> *sp*
GLOBAL
