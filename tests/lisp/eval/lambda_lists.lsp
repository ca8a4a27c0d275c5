;; Lambda lists: parsing and binding.
> (defun f (a &optional (b a b-p) &rest r &key c) (list a b b-p r c))
F
> (f 1)
(1 1 NIL NIL NIL)
> (f 1 2 :c 3)
(1 2 T (:C 3) 3)
> (f 1 2 :c)
error: keyword value missing
> (f 1 2 :d 4)
error: too many arguments
> (f 1 2 :d 4 :allow-other-keys t)
(1 2 T (:D 4 :ALLOW-OTHER-KEYS T) NIL)
> (f 1 2 :c 5 :c 6)
(1 2 T (:C 5 :C 6) 5)
> (f)
error: too few arguments
> (defun g (a b) (list a b))
G
> (g 1 2 3)
error: too many arguments
> (defun k (&key ((:the-key v) 10 v-p) &allow-other-keys) (list v v-p))
K
> (list (k) (k :the-key 1) (k :other 2))
((10 NIL) (1 T) (10 NIL))
> (defun opt (&optional x (y 3) (z (+ y 1) z-p)) (list x y z z-p))
OPT
> (list (opt) (opt 1) (opt 1 2) (opt 1 2 5))
((NIL 3 4 NIL) (1 3 4 NIL) (1 2 3 NIL) (1 2 5 T))
> (defun aux (a &aux (b (* a 2)) c) (list a b c))
AUX
> (aux 4)
(4 8 NIL)
> (lambda (&rest) 1)
error: bad formal argument list
> (lambda (&key &optional x) 1)
error: bad formal argument list
> (lambda (a nil b) 1)
error: bad formal argument list
> (lambda (&optional (x 1 2)) 1)
error: bad formal argument list
> (lambda (&key ((foo x))) x)
error: bad formal argument list
> (lambda (1) 1)
error: bad formal argument list
> (lambda (a . b) 1)
error: bad formal argument list
> ((lambda (t) t) 1)
error: can't assign/bind to constant - T
> ((lambda (:k) 1) 2)
error: can't assign/bind to constant - :K
> (defconstant my-const 5)
MY-CONST
> ((lambda (my-const) 1) 2)
error: can't assign/bind to constant - MY-CONST
;; Special parameters are bound dynamically.
> (defvar *sp* 'global)
*SP*
> (defun show-sp () *sp*)
SHOW-SP
> (defun bind-sp (*sp*) (show-sp))
BIND-SP
> (list (bind-sp 'inner) *sp*)
(INNER GLOBAL)
;; Named functions have an implicit block.
> (defun early (x) (when x (return-from early 'early)) 'late)
EARLY
> (list (early t) (early nil))
(EARLY LATE)
> (defun make-escape () (lambda () (return-from make-escape 1)))
MAKE-ESCAPE
> (funcall (make-escape))
error: no target for RETURN - MAKE-ESCAPE
;; Closures capture their environment.
> (defun counter () (let ((n 0)) (lambda () (setq n (+ n 1)))))
COUNTER
> (let ((c (counter))) (funcall c) (funcall c))
2
;; A circular lambda list is malformed.
> (progn (setq cl (list 'a 'b)) (setf (cdr (cdr cl)) cl) (errset (eval (list 'lambda cl 1))))
error: bad formal argument list
NIL
