;; types/type_functions: TYPE-OF, the one-argument predicates, MARK-AS-SPECIAL,
;; EQ, EQL and EQUAL
> (list (type-of nil) (type-of 'a) (type-of "a") (type-of (vector)) (type-of 1/2) (type-of 1) (type-of 1.5) (type-of #\a) (type-of '(1)))
(LIST SYMBOL STRING ARRAY RATIO FIXNUM FLONUM CHARACTER CONS)
> (list (type-of (make-hash-table)) (type-of #'car) (type-of #'if) (type-of #'(lambda (x) x)) (type-of #C(1 2)) (type-of (expt 2 40)) (type-of (make-string-output-stream)))
(HASH-TABLE SUBR FSUBR CLOSURE COMPLEX BIGNUM UNNAMED-STREAM)
> (list (type-of *standard-output*) (type-of (find-package "USER")) (type-of object) (type-of (make-random-state)))
(FILE-STREAM PACKAGE OBJECT RANDOM-STATE)
> (type-of)
error: too few arguments
;; a node whose type has no type symbol (here a FREE node, made with POKE)
> (let ((x (+ 100000 1))) (poke (+ (address-of x) 8) 0) (type-of x))
error: bad node type
;; the one-argument predicates, as a table: each row is one object
> (mapcar #'(lambda (x) (mapcar #'(lambda (p) (if (funcall p x) 1 0)) '(atom consp listp null symbolp characterp stringp arrayp objectp))) (list nil 'a '(1) 5 #\a "s" (vector 1) object))
((1 0 1 1 1 0 0 0 0) (1 0 0 0 1 0 0 0 0) (0 1 1 0 0 0 0 0 0) (1 0 0 0 0 0 0 0 0) (1 0 0 0 0 1 0 0 0) (1 0 0 0 0 0 1 0 0) (1 0 0 0 0 0 0 1 0) (1 0 0 0 0 0 0 0 1))
> (list (endp nil) (endp '(1)))
(T NIL)
> (endp 1)
error: bad argument type - 1
> (list (boundp 't) (boundp nil) (boundp (gensym)) (fboundp 'car) (fboundp (gensym)) (fboundp 'if))
(T T NIL T NIL T)
> (boundp 1)
error: bad argument type - 1
> (fboundp "car")
error: bad argument type - "car"
> (list (constantp 1) (constantp ''a) (constantp '(+ 1 2)) (constantp :key) (constantp nil) (constantp 't) (constantp 'x) (constantp "s") (constantp 'pi))
(T T NIL T T T NIL T T)
> (list (specialp '*standard-output*) (specialp 'x) (specialp 5) (specialp :k))
(T NIL NIL T)
> (progn (setq flag-test-1 1) (list (mark-as-special 'flag-test-1) (specialp 'flag-test-1) (constantp 'flag-test-1)))
(NIL T NIL)
> (progn (setq flag-test-2 2) (mark-as-special 'flag-test-2 t) (list (specialp 'flag-test-2) (constantp 'flag-test-2)))
(T T)
> (setq flag-test-2 3)
error: can't assign/bind to constant - FLAG-TEST-2
> (progn (mark-as-special 'flag-test-2 nil) (setq flag-test-2 4))
4
> (mark-as-special 5)
error: bad argument type - 5
;; EQ is node identity: fixnums are shared from -127 to 254
> (list (eq 254 254) (eq 255 255) (eq -127 -127) (eq -128 -128) (eql 255 255) (eq #\a #\a) (eq 'a 'a) (eq "a" "a"))
(T NIL T NIL T T T NIL)
> (list (eql 1.5 1.5) (eql 1 1.0) (eql (expt 2 40) (expt 2 40)) (eql 1/2 1/2) (eql #C(1 2) #C(1 2)) (eql "a" "a") (eql nil nil) (eql nil 0))
(T NIL T T T NIL T NIL)
> (list (equal "ab" "ab") (equal "ab" "AB") (equal '(1 (2 "x") . 3) '(1 (2 "x") . 3)) (equal (vector 1) (vector 1)) (equal 1.0 1) (equal nil nil) (equal '(1) '(1 2)))
(T NIL T NIL NIL T NIL)
> (progn (setq ca (list 1 2)) (rplacd (cdr ca) ca) (setq cb (list 1 2)) (rplacd (cdr cb) cb) (equal ca cb))
error: circular list
> (eq 1)
error: too few arguments
> (equal 1 2 3)
error: too many arguments
