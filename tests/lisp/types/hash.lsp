;; types/hash: the object hash, HASH and hash tables
;; the object hash by node type
> (list (hash "abc" 1000) (hash 'abc 1000) (hash "ABC" 1000) (hash nil 1000) (hash "" 7))
(291 451 451 486 0)
> (list (hash -1 10) (hash 1/2 3) (hash #c(1 2) 10) (hash #\a 10) (hash 1.0 1000) (hash 12345 1000))
(5 0 3 7 216 345)
> (list (hash '(1 2) 10) (hash '((3) 2) 10) (hash (vector 1 2 3) 100) (hash (vector) 100) (hash (vector "abc" 1) 1000))
(1 3 6 0 292)
> (list (hash 4294967296 1000) (hash -4294967296 1000))
(1 2)
> (list (hash #'car 1000) (hash #'if 1000) (hash *standard-output* 10) (hash class 1000))
(44 124 0 123)
> (list (hash (make-string-input-stream "") 1000) (hash (%make-struct 'abc 1 2) 1000))
(486 454)
;; keys that contain themselves, directly or through other nodes
> (let ((v (vector 1 2))) (setf (aref v 0) v) (hash v 100))
2
> (let ((v (vector 1 2))) (setf (aref v 0) v (aref v 1) v) (hash v 100))
0
> (let ((l (list 1))) (rplaca l l) (hash l 10))
0
> (let ((v (vector 5)) (s (%make-struct 'abc 1))) (setf (aref v 0) s) (%struct-set s 1 v) (hash v 1000))
451
> (let ((v (vector 1 1))) (dotimes (i 40) (setq v (vector v v))) (integerp (hash v 1000)))
T
> (integerp (hash object 1000))
T
> (integerp (hash (find-package "USER") 1000))
T
> (hash 'a 0)
error: bad argument type - 0
> (hash 'a -5)
error: bad argument type - -5
> (hash 'a 'b)
error: bad argument type - B
> (hash 'a)
error: too few arguments
;; tables: GETHASH returns two values, the SETF store replaces or adds
> (progn (setq h (make-hash-table)) (type-of h))
HASH-TABLE
> (gethash 'x h)
NIL
NIL
> (gethash 'x h 7)
7
NIL
> (setf (gethash 'x h) 1)
1
> (gethash 'x h 7)
1
T
> (setf (gethash 'x h) 2 (gethash 100000000000 h) 'big (gethash 1.5 h) 'float (gethash #\a h) 'char)
CHAR
> (list (gethash 'x h) (gethash 100000000000 h) (gethash 1.5 h) (gethash #\a h) (hash-table-count h))
(2 BIG FLOAT CHAR 4)
> (list (eql 0.0 -0.0) (= (hash 0.0 1000) (hash -0.0 1000)) (progn (setf (gethash 0.0 h) 'zero) (gethash -0.0 h)))
(T T ZERO)
> (remhash 0.0 h)
T
> (setf (gethash 'n h) nil)
NIL
> (gethash 'n h 'default)
NIL
T
;; the default test is EQL: strings are found only by identity
> (let ((s "abc")) (setf (gethash s h) 's) (list (gethash s h) (gethash "abc" h)))
(S NIL)
> (progn (setq e (make-hash-table :test #'equal)) (setf (gethash "abc" e) 1 (gethash '(1 2) e) 2) (list (gethash "abc" e) (gethash (list 1 2) e)))
(1 2)
> (let ((f (make-hash-table :test 'equal))) (setf (gethash "k" f) 1) (gethash "k" f))
1
T
> (let ((c (make-hash-table :test (lambda (a b) (eql (car a) (car b)))))) (setf (gethash '(1 x) c) 'one) (gethash '(1 y) c))
ONE
T
;; the table's layout: test, then the buckets, 2 + hash modulo size
> (progn (setq tb (make-hash-table :size 10)) (setf (gethash 13 tb) 'a (gethash 23 tb) 'b) (list (eq (%struct-ref tb 1) #'eql) (%struct-ref tb (+ 2 (hash 13 10)))))
(T ((23 . B) (13 . A)))
;; REMHASH, CLRHASH, HASH-TABLE-COUNT
> (list (remhash 13 tb) (remhash 13 tb) (gethash 23 tb) (hash-table-count tb))
(T NIL B 1)
> (list (remhash 23 tb) (%struct-ref tb 5) (hash-table-count tb))
(T NIL 0)
> (list (eq (clrhash h) h) (hash-table-count h) (gethash 'x h))
(T 0 NIL)
;; MAPHASH: buckets from the last, entries in list order (newest first)
> (progn (setq m (make-hash-table :size 1)) (dolist (k '(a b c)) (setf (gethash k m) (string k))) (hash-table-count m))
3
> (let ((seen nil)) (maphash (lambda (k v) (setq seen (cons (list k v) seen))) m) (reverse seen))
((C "C") (B "B") (A "A"))
> (let ((seen nil) (t3 (make-hash-table :size 3))) (dolist (k '(0 1 2 3 4 5)) (setf (gethash k t3) k)) (maphash (lambda (k v) (setq seen (cons k seen))) t3) (reverse seen))
(5 2 4 1 3 0)
> (progn (maphash (lambda (k v) (remhash k m)) m) (hash-table-count m))
0
> (maphash #'list (make-hash-table))
NIL
;; errors
> (make-hash-table :size 0)
error: bad argument type - 0
> (make-hash-table :size -3)
error: bad argument type - -3
> (make-hash-table :size 'a)
error: bad argument type - A
> (make-hash-table :test)
error: keyword value missing
> (make-hash-table :foo 1)
error: too many arguments
> (hash-table-count (make-hash-table :foo 1 :allow-other-keys t))
0
> (gethash 'x 5)
error: bad argument type - 5
> (gethash 'x (vector))
error: bad argument type - #()
> (errset (gethash 'x (%make-struct 'hash-table)) nil)
NIL
> (gethash 'x)
error: too few arguments
> (gethash 'x h 1 2)
error: too many arguments
> (remhash 'x 'h)
error: bad argument type - H
> (clrhash nil)
error: bad argument type - NIL
> (hash-table-count 5)
error: bad argument type - 5
> (maphash #'list 5)
error: bad argument type - 5
> (setf (gethash 1 5) 2)
error: bad argument type - 5
> (progn (setf (gethash 1 h) 1) (maphash 5 h))
error: bad function - 5
