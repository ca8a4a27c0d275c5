;; types/typep: TYPEP, COERCE, GENERIC, PEEK, POKE and ADDRESS-OF
> (list (typep nil 'list) (typep nil 'symbol) (typep nil 'null) (typep nil 'atom) (typep nil 'cons) (typep nil t) (typep nil 'function) (typep nil 'string))
(T T T T NIL T T NIL)
> (list (typep 1 'float) (typep 1.0 'flonum) (typep 1 'real) (typep #C(1 2) 'number) (typep 1/2 'rational) (typep 1.5 'rational) (typep (expt 2 40) 'integer) (typep 1 'fixnum) (typep #C(1 2) 'real))
(NIL T T T T NIL T T NIL)
> (list (typep 'car 'function) (typep '(lambda (x) x) 'function) (typep #'if 'function) (typep #'car 'function) (typep #'(lambda () 1) 'function) (typep '(car) 'function))
(T T NIL T T NIL)
> (list (typep '(1) 'list) (typep 'a 'list) (typep "s" 'string) (typep (vector) 'array) (typep #\a 'character) (typep (make-string-output-stream) 'stream) (typep *standard-output* 'file-stream) (typep 1 'atom))
(T NIL T T T T T T)
> (list (typep (make-hash-table) 'struct) (typep (make-hash-table) 'hash-table) (typep 5 'hash-table) (typep 5 'no-such-type) (typep object 'object) (typep (find-package "USER") 'package))
(NIL T NIL NIL T T)
> (progn (defstruct pt x) (defstruct (pt3 (:include pt)) z) (list (typep (make-pt) 'struct) (typep (make-pt) 'pt) (typep (make-pt3) 'pt) (typep (make-pt3) 'pt3) (typep (make-pt) 'cons)))
(T T NIL T NIL)
;; list specifiers
> (list (typep 3 '(or string (member 1 2 3))) (typep 3 '(satisfies oddp)) (typep 3 '(not string)) (typep 3 '(and number (satisfies evenp))) (typep 3 '(and)) (typep 3 '(or)) (typep 3 '(member)))
(T T T NIL T NIL NIL)
> (list (typep 300 '(member 300)) (typep "a" '(member "a")) (typep 'a '(not (not symbol))) (typep 2 (list 'satisfies #'(lambda (x) (= x 2)))))
(T NIL T T)
> (list (typep object '(object class)) (typep class '(object class)) (typep (send object :new) '(object object)) (typep (send object :new) '(object class)) (typep (send object :new) (list 'object object)) (typep 5 '(object class)))
(T T T NIL T NIL)
> (typep 3 '(not))
error: bad type specifier - (NOT)
> (typep 3 '(not a b))
error: bad type specifier - (NOT A B)
> (typep 3 '(satisfies))
error: bad type specifier - (SATISFIES)
> (typep 3 '(integer 0 10))
error: bad type specifier - (INTEGER 0 10)
> (typep 3 5)
error: bad type specifier - 5
> (typep 3 '(or string (foo)))
error: bad type specifier - (FOO)
;; COERCE
> (list (coerce '(#\a #\b) 'string) (coerce "ab" 'list) (coerce 65 'character) (coerce 'x 'character) (coerce "y" 'character) (coerce 1/2 'flonum) (coerce 1 'flonum))
("ab" (#\a #\b) #\A #\X #\y 0.5 1.0)
> (list (coerce 1.5 'complex) (coerce 1 'complex) (coerce 1/2 'complex) (coerce #(1 2) 'list) (coerce '(1 2) 'array) (coerce "ab" 'array) (coerce #(#\a) 'string) (coerce nil 'string) (coerce nil 'array))
(#C(1.5 0.0) 1 1/2 (1 2) #(1 2) #(#\a #\b) "a" "" #())
> (let ((l '(1 2)) (s "ab")) (list (eq (coerce l 'list) l) (eq (coerce l 'cons) l) (eq (coerce s 'string) s) (eq (coerce s t) s) (coerce nil 'list) (coerce 2 'fixnum)))
(T T T T NIL 2)
> (coerce 1 'float)
error: illegal coersion - 1
> (coerce 1.5 'fixnum)
error: illegal coersion - 1.5
> (coerce "ab" 'character)
error: illegal coersion - "ab"
> (coerce 1 "STRING")
error: illegal coersion - 1
> (coerce '(#\a 1) 'string)
error: can't make into string - (#\a 1)
> (coerce 256 'character)
error: character code out of range - 256
> (coerce 'a 'symbol)
A
> (coerce #C(1 2) 'flonum)
error: illegal coersion - #C(1 2)
> (progn (setq c2 (list #\a #\b)) (rplacd (cdr c2) c2) (coerce c2 'string))
error: too long to process
;; GENERIC copies the storage in the generic node types
> (let ((s "ab")) (list (generic s) (eq (generic s) s) (generic 5) (generic #\a) (generic 1/2) (generic '(1 . 2)) (generic #C(1 2)) (generic 1.5)))
("ab" NIL 5 #\a 1/2 (1 . 2) (1 . 2) 1.5)
> (list (generic (vector 1 2)) (length (generic 'car)) (elt (generic 'car) 3) (length (generic #'(lambda (x) x))) (generic (make-pt :x 1)))
(#(1 2) 5 "CAR" 11 #(PT 1))
> (let ((v (vector 1 2))) (eq (generic v) v))
NIL
> (let ((s (make-string-output-stream))) (princ "ab" s) (let ((g (generic s))) (list (car g) (cdr g) (eq (cdr (car g)) (cdr g)))))
((#\a #\b) (#\b) T)
> (let ((g (generic -4294967296))) (list (stringp g) (evenp (length g)) (> (length g) 6) (char-int (char g 0)) (char-int (char g 1))))
(T T T 1 0)
> (list (errset (generic #'car) nil) (errset (generic #'if) nil) (errset (generic *standard-output*) nil))
(NIL NIL NIL)
;; raw access: addresses are node offsets; only aligned words of the heap
> (let ((c (cons 5 'b)) (n 100000)) (list (= (peek (address-of c)) (address-of 5)) (= (peek (+ (address-of c) 4)) (address-of 'b)) (peek (address-of n)) (address-of nil) (integerp (address-of 'a))))
(T T 100000 0 T)
> (let ((c (cons 1 2))) (list (= (poke (address-of c) (address-of 'x)) (address-of 'x)) c))
(T (X . 2))
> (let ((n (+ 100000 1))) (poke (address-of n) -7) n)
-7
> (list (errset (peek (+ (address-of 'a) 2)) nil) (errset (poke (+ (address-of 'a) 1) 0) nil))
(NIL NIL)
> (peek 0)
error: bad argument type - 0
> (peek -4)
error: bad argument type - -4
> (peek 2000000000)
error: bad argument type - 2000000000
> (peek 'a)
error: bad argument type - A
> (poke (address-of 'a) 'b)
error: bad argument type - B
> (address-of)
error: too few arguments
