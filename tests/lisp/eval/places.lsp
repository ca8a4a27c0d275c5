;; Quoting, backquote, assignment, places and definitions.
> (setq a 1 b 2)
2
> (psetq a b b a)
NIL
> (list a b)
(2 1)
> (psetq a 1 a 2)
NIL
> a
1
> (setq)
NIL
> (setq a)
error: too few arguments
> (setq 1 2)
error: bad argument type - 1
> (setq pi 3)
error: can't assign/bind to constant - PI
> (setq x 3)
3
> `(a ,x ,@(list 1 2) b)
(A 3 1 2 B)
> `(a ,@nil b)
(A B)
> `(a . ,x)
(A . 3)
> `(a ,@x)
error: not a list - 3
> `(1 `(2 ,(+ 1 2)))
(1 (BACKQUOTE (2 3)))
> (function 3)
error: not a function - 3
> (function car)
#<Subr-CAR: #{addr}>
> (funcall (complement #'evenp) 3)
T
> (funcall (complement #'evenp) 2)
NIL
> (identity 5)
5
;; SETF on every built-in place.
> (setq l (list 1 2 3))
(1 2 3)
> (setf (car l) 'a (cdr (cdr l)) '(c))
(C)
> l
(A 2 C)
> (setf (nth 5 l) 1)
1
> (setf (nth 1 l) 'b)
B
> l
(A B C)
> (setf (elt l 5) 1)
error: index out of range - 5
> (setf (elt l 0) 'z)
Z
> (setq s (make-string-input-stream "x") str "abc" v (vector 1 2 3))
#(1 2 3)
> (setf (aref str 0) 65)
error: strings only contain characters - 65
> (setf (aref str 0) #\z (aref v 2) 'three)
THREE
> (list str v)
("zbc" #(1 2 THREE))
> (setf (aref v 3) 1)
error: index out of range - 3
> (setf (get 'sym 'color) 'red)
RED
> (get 'sym 'color)
RED
> (setq pl nil)
NIL
> (setf (getf pl :a) 1)
1
> pl
(:A 1)
> (setf (getf pl :a) 2)
2
> pl
(:A 2)
> (setf (symbol-value 'sv) 10 (symbol-function 'sf) #'car (symbol-plist 'sp) '(k v))
(K V)
> (list sv (sf '(1)) (get 'sp 'k))
(10 1 V)
> (setf (symbol-value 't) 1)
error: can't assign/bind to constant - T
> (setf (car) 1)
error: too few arguments - NIL
> (setf (car l l) 1)
error: too many arguments - (L)
> (setf (foo 1) 2)
error: bad place form
> (setf 3 4)
error: bad place form
;; User places.
> (defun set-second (list value) (setf (car (cdr list)) value) 'stored)
SET-SECOND
> (putprop 'second-of #'set-second '*setf*)
#<Closure-SET-SECOND: #{addr}>
> (setf (second-of l) 'q)
STORED
> l
(Z Q C)
> (defun expand-first (list value) (list 'setf (list 'car list) value))
EXPAND-FIRST
> (putprop 'first-of #'expand-first '*setf-lambda*)
#<Closure-EXPAND-FIRST: #{addr}>
> (setf (first-of l) 7)
7
> l
(7 Q C)
;; The value form is evaluated before the place; PSETF expands first.
> (setq order nil)
NIL
> (setf (car (progn (setq order (cons 'place order)) l)) (progn (setq order (cons 'value order)) 1))
1
> order
(PLACE VALUE)
> (psetf (car l) 10 (car (cdr l)) 20)
NIL
> l
(10 20 C)
> (defun twice-def (x) x)
TWICE-DEF
> (defmacro mac (&rest r) (cons 'list r))
MAC
> (mac 1 2)
(1 2)
