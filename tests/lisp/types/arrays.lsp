;; types/arrays: MAKE-ARRAY, AREF, VECTOR
> (make-array 3)
#(NIL NIL NIL)
> (make-array 0)
#()
> (make-array 3 :initial-element 0)
#(0 0 0)
> (make-array 2 :initial-contents "ab")
#(#\a #\b)
> (make-array 2 :initial-contents '(1 2))
#(1 2)
> (make-array 2 :initial-contents (vector 'x "y"))
#(X "y")
> (make-array 3 :initial-contents nil)
#(NIL NIL NIL)
> (make-array 0 :initial-contents "")
#()
> (make-array 2 :initial-element 1 :initial-element 2)
#(1 1)
> (let ((v (make-array 2 :initial-element (list 1)))) (eq (aref v 0) (aref v 1)))
T
> (aref (make-array 999999 :initial-element 7) 999998)
7
;; wrong contents, sizes and keywords
> (make-array 2 :initial-contents '(1 2 3))
error: initial contents sequence wrong length
> (make-array 4 :initial-contents '(1 2 3))
error: initial contents sequence wrong length
> (make-array 2 :initial-contents '(1 . 2))
error: initial contents sequence wrong length
> (make-array 2 :initial-contents "abc")
error: initial contents sequence wrong length
> (make-array 2 :initial-contents (vector 1))
error: initial contents sequence wrong length
> (let ((l (list 1 2))) (rplacd (cdr l) l) (make-array 3 :initial-contents l))
error: initial contents sequence wrong length
> (make-array 2 :initial-contents 5)
error: bad argument type - 5
> (make-array 2 :initial-contents '(1 2) :initial-element 0)
error: too many arguments
> (make-array 2 :initial-element)
error: keyword value missing
> (make-array 2 :foo 1)
error: too many arguments
> (make-array 2 :foo 1 :allow-other-keys t)
#(NIL NIL)
> (make-array -1)
error: out of range - -1
> (make-array 1000001)
error: out of range - 1000001
> (make-array 1000000)
error: array too large
> (make-array '(2 2))
error: bad argument type - (2 2)
> (make-array 2.0)
error: bad argument type - 2.0
> (make-array)
error: too few arguments
;; AREF on vectors and strings
> (aref "abc" 1)
#\b
> (aref (vector 1 2) 1)
2
> (aref "abc" 3)
error: string index out of bounds - 3
> (aref "abc" -1)
error: string index out of bounds - -1
> (aref "" 0)
error: string index out of bounds - 0
> (aref (vector 1 2) 2)
error: array index out of bounds - 2
> (aref (vector 1 2) -1)
error: array index out of bounds - -1
> (aref (vector) 0)
error: array index out of bounds - 0
> (aref '(1 2) 0)
error: bad argument type - (1 2)
> (aref 'abc 0)
error: bad argument type - ABC
> (aref (vector 1) 'a)
error: bad argument type - A
> (aref (vector 1))
error: too few arguments
> (aref (vector 1) 0 0)
error: too many arguments
;; VECTOR and stores into vectors
> (vector)
#()
> (vector 1 "a" #\b '(c))
#(1 "a" #\b (C))
> (let ((v (make-array 2))) (setf (aref v 1) 'x) v)
#(NIL X)
> (let ((v (vector 1 2 3))) (list (arrayp v) (arrayp "s") (type-of v)))
(T NIL ARRAY)
