;; Symbols, values, property lists and the definition forms.
> (set 'nil 1)
error: can't assign/bind to constant - NIL
> (set t 1)
error: can't assign/bind to constant - T
> (set 'v1 5)
5
> (let ((v1 6)) (list v1 (symbol-value 'v1)))
(6 5)
> (defconstant kx 1)
KX
> (defconstant kx 1)
KX
> (defconstant kx 2)
WARNING-- redefinition of constant KX
KX
> kx
2
> (defvar kx 3)
error: can't assign/bind to constant - KX
> (defvar dv 1)
DV
> (defvar dv (print 'not-evaluated))
DV
> dv
1
> (defparameter dp 1)
DP
> (defparameter dp 2 "doc")
DP
> dp
2
> (defparameter dp 2 "doc" extra)
error: too many arguments
> (specialp 'dv)
T
> (makunbound 'dv)
DV
> (list (boundp 'dv) (specialp 'dv))
(NIL NIL)
> (makunbound 'kx)
error: can't unbind constant - KX
> (defconstant nil 1)
error: can't redefine NIL
> (defconstant dp 1)
error: can't make special variable into a constant - DP
> (fmakunbound 'car2)
CAR2
> (intern "NEW-ONE")
NEW-ONE
NIL
> (intern "NEW-ONE")
NEW-ONE
:INTERNAL
> (intern "CAR")
CAR
:INHERITED
> (intern "CAR" "TARVEK")
CAR
:EXTERNAL
> (make-symbol "")
#:
> (symbol-name (make-symbol (symbol-name 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa)))
"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
> (make-symbol (concatenate 'string (symbol-name 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa) "A"))
error: too long - "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
> (intern (string (int-char 7)))
error: non-printing characters - "\007"
> (make-symbol 'a)
error: bad argument type - A
> (list (gensym "X") (gensym 'y) (gensym 100) (gensym))
(#:X1 #:Y2 #:Y100 #:Y101)
> (gensym nil)
error: bad argument type - NIL
> (gensym 1 2)
error: too many arguments
;; Property lists.
> (get 's 'p 'd)
D
> (putprop 's nil 'p)
NIL
> (get 's 'p 'd)
NIL
> (progn (setf (symbol-plist 's2) nil) (putprop 's2 1 'p) (putprop 's2 2 'q) (symbol-plist 's2))
(Q 2 P 1)
> (progn (setf (symbol-plist 's3) '(a 1 b 2 a 3)) (remprop 's3 'a) (symbol-plist 's3))
(B 2)
> (getf '(a 1 b 2) 'b)
2
> (getf '(a 1 b) 'b 'none)
NONE
> (getf 5 'b)
NIL
> (symbol-function 'nosuch)
error: unbound function - NOSUCH
> (symbol-value 'nosuch)
error: unbound variable - NOSUCH
> (eq (symbol-function 'first) (symbol-function 'car))
T
> (list (type-of #'if) (type-of #'car))
(FSUBR SUBR)
> (boundp '*features*)
NIL
> (setq *breakenable* t)
T
> nosuch
error: unbound variable - NOSUCH
if continued: try evaluating symbol again
> (setq nosuch 42)
42
> (continue)
[ continue from break loop ]
42
;; A circular property list is an error, not an endless walk.
> (setq *breakenable* nil)
NIL
> (progn (setq cp (list 'a 1 'b 2)) (setf (cdr (cdr (cdr (cdr cp)))) cp) (setf (symbol-plist 'cs) cp) nil)
NIL
> (get 'cs 'none)
error: circular list
> (getf cp 'none)
error: circular list
> (remprop 'cs 'none)
error: circular list
> (get 'cs 'b)
2
