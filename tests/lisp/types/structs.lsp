;; types/structs: DEFSTRUCT, its generated functions, printing and #S
> (defstruct point x (y 10))
POINT
> (setq p (make-point :x 1))
#S(POINT X 1 Y 10)
> (list (point-x p) (point-y p) (point-p p) (point-p 5) (point-p (vector)))
(1 10 T NIL NIL)
> (make-point)
#S(POINT X NIL Y 10)
> (make-point :y nil :x 'a)
#S(POINT X A Y NIL)
> (setf (point-x p) 5)
5
> p
#S(POINT X 5 Y 10)
> (funcall (get 'point-y '*setf*) p 6)
6
> (setq q (copy-point p))
#S(POINT X 5 Y 6)
> (list (eq p q) (point-p q) (progn (setf (point-y q) 7) (point-y p)) (point-y q))
(NIL T 6 7)
> (type-of p)
POINT
;; the accessors on other objects
> (point-x 5)
error: bad argument type - 5
> (make-point :z 1)
error: too many arguments
> (make-point :x)
error: keyword value missing
;; init forms are evaluated at each construction, in the environment of the
;; DEFSTRUCT form, and only for slots not given
> (let ((n 0)) (defstruct counted (id (setq n (1+ n)))))
COUNTED
> (list (counted-id (make-counted)) (counted-id (make-counted)) (counted-id (make-counted :id 9)) (counted-id (make-counted)))
(1 2 9 3)
> (flet ((seed () 42)) (defstruct seeded (v (seed)) (w nil) (u 'u 'ignored)))
SEEDED
> (make-seeded)
#S(SEEDED V 42 W NIL U U)
;; a documentation string is skipped; only directly after the name
> (defstruct doc "a documented structure" a)
DOC
> (make-doc :a 1)
#S(DOC A 1)
> (defstruct doc2 a "not a slot")
error: bad slot description - "not a slot"
;; :CONC-NAME and :INCLUDE, in either order
> (defstruct (p3 (:conc-name q) (:include point)) z)
P3
> (setq r (make-p3 :x 1 :z 3))
#S(P3 X 1 Y 10 Z 3)
> (list (qx r) (qy r) (qz r) (point-x r) (point-y r) (point-p r) (p3-p r))
(1 10 3 1 10 NIL T)
> (setf (qy r) 2)
2
> (list (point-y r) (fboundp 'p3-x))
(2 NIL)
> (defstruct (p4 (:include point) (:conc-name q4-)) z)
P4
> (list (fboundp 'p4-x) (fboundp 'p4-y) (fboundp 'q4-z) (fboundp 'p4-z))
(T T T NIL)
> (p4-y (make-p4))
10
> (qz (make-point))
error: bad structure reference - #S(POINT X NIL Y 10)
> (defstruct (p5 (:include point (x 100) y)) (w (list 'w)))
P5
> (make-p5)
#S(P5 X 100 Y NIL W (W))
> (defstruct (p6 (:include p5 (w 'six))))
P6
> (make-p6 :y 1)
#S(P6 X 100 Y 1 W SIX)
> (defstruct (nothing (:include undefined-type)) a)
NOTHING
> (make-nothing)
#S(NOTHING A NIL)
;; the errors of the name, the options and the slot descriptions
> (defstruct (a (:include point (z 1))))
error: unknown slot name - Z
> (defstruct (a :conc-name))
error: unknown option - :CONC-NAME
> (defstruct (a nil))
error: unknown option - NIL
> (defstruct (a (:constructor mk)))
error: unknown option - (:CONSTRUCTOR MK)
> (defstruct (a 5))
error: bad option syntax - 5
> (defstruct (a ("x" 1)))
error: bad option syntax - ("x" 1)
> (defstruct (a (:conc-name 5)))
error: expecting a symbol - (5)
> (defstruct (a (:conc-name)))
error: expecting a symbol - NIL
> (defstruct (a (:include "point")))
error: expecting a structure name - ("point")
> (defstruct (a (:print-function)))
error: expecting a print function name - NIL
> (defstruct (a (:print-function "pp")))
error: expecting a print function name - ("pp")
> (defstruct a 5)
error: bad slot description - 5
> (defstruct a ("x" 1))
error: bad slot description - ("x" 1)
> (defstruct (a (:include point 5)))
error: bad slot description - 5
> (defstruct (a (:include point ((x) 1))))
error: bad slot description - ((X) 1)
> (defstruct 5)
error: bad structure name - 5
> (defstruct ("a" b))
error: bad structure name - ("a" B)
> (defstruct)
error: too few arguments
;; an error leaves the definitions made before it
> (defstruct half a 5)
error: bad slot description - 5
> (list (fboundp 'half-a) (fboundp 'make-half))
(T NIL)
;; the primitives
> (%struct-ref (make-point) 0)
POINT
> (%struct-ref (make-point :x 3) 1)
3
> (%struct-ref (make-point) 3)
error: bad structure reference - #S(POINT X NIL Y 10)
> (%struct-ref (make-point) -1)
error: bad structure reference - #S(POINT X NIL Y 10)
> (%struct-ref 5 1)
error: bad argument type - 5
> (%struct-ref (make-point) 'a)
error: bad argument type - A
> (%struct-ref (make-point) 1 2)
error: too many arguments
> (%struct-set p 2 'b)
B
> p
#S(POINT X 5 Y B)
> (%struct-set p 3 'b)
error: bad structure reference - #S(POINT X 5 Y B)
> (%struct-set p 0 'point)
POINT
> (%make-struct 'point 1 2)
#S(POINT X 1 Y 2)
> (%make-struct 'point 1)
#S(POINT X 1)
> (%make-struct 'point 1 2 3)
#S(POINT X 1 Y 2)
> (%make-struct 'unknown-type 1 2)
#S(UNKNOWN-TYPE)
> (%make-struct "foo")
error: bad argument type - "foo"
> (%make-struct)
error: too few arguments
> (list (%struct-type-p 'point p) (%struct-type-p 'p3 p) (%struct-type-p 'point 5))
(T NIL NIL)
> (%struct-type-p 5 p)
error: bad argument type - 5
> (%copy-struct (%make-struct 'empty))
#S(EMPTY)
> (%copy-struct 5)
error: bad argument type - 5
;; print functions: called with the instance, the stream and the depth
> (defun pp (s stream depth) (princ "<pt " stream) (princ (pq-a s) stream) (princ (if (integerp depth) ">" "?") stream))
PP
> (defstruct (pq (:print-function pp)) a)
PQ
> (make-pq :a 3)
<pt 3>
> (list (make-pq :a 1) 2)
(<pt 1> 2)
> (values (make-pq :a 1) 2)
<pt 1>
2
> (let ((s (make-string-output-stream))) (prin1 (make-pq :a 4) s) (get-output-stream-string s))
"<pt 4>"
;; a redefinition without the option prints in the #S form again
> (defstruct pq a)
PQ
> (make-pq :a 3)
#S(PQ A 3)
> (princ (make-pq :a "s"))
#S(PQ A s)
#S(PQ A "s")
;; slots of a redefined, shorter type
> (defstruct (long) a b c)
LONG
> (setq l (make-long :a 1 :b 2 :c 3))
#S(LONG A 1 B 2 C 3)
> (defstruct long a)
LONG
> l
#S(LONG A 1)
;; reading #S forms through the constructor
> '#s(point x 1)
#S(POINT X 1 Y 10)
> '#S(POINT Y 2 X 1)
#S(POINT X 1 Y 2)
> (point-p '#S(point))
T
> '#S(POINT X (A B))
#S(POINT X (A B) Y 10)
> '#S(POINT X)
error: bad structure initialization list - (X)
> '#S(POINT 1 2)
error: expecting a slot name - 1
> '#S(5 1)
error: bad structure initialization list - (5 1)
> '#S()
error: bad structure initialization list - NIL
> '#S(POINT Z 1)
error: too many arguments
