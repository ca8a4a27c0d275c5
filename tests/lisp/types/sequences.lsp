;; types/sequences: ELT, MAP, MAP-INTO, the quantifiers, CONCATENATE, SUBSEQ,
;; REVERSE, NREVERSE and REDUCE over lists, strings and vectors
> (list (elt "abc" 1) (elt '(a b c) 2) (elt (vector 1 2) 0))
(#\b C 1)
> (elt '(1 2) 2)
error: index out of bounds - 2
> (elt (vector 1) -1)
error: index out of bounds - -1
> (elt "abc" 3)
error: index out of bounds - 3
> (elt nil 0)
error: index out of bounds - 0
> (elt '(1 . 2) 1)
error: index out of bounds - 1
> (elt 'a 0)
error: bad argument type - A
> (elt "abc" 'x)
error: bad argument type - X
;; MAP: the shortest sequence decides; the result kind is LIST, CONS, STRING or ARRAY
> (list (map 'string #'char-upcase "abc") (map 'list #'+ '(1 2 3) #(10 20)) (map 'cons #'list "ab" '(1 2)) (map 'array #'1+ '(1 2)))
("ABC" (11 22) ((#\a 1) (#\b 2)) #(2 3))
> (list (map 'list #'+ nil '(1)) (map 'string #'identity "") (map 'array #'identity nil))
(NIL "" #())
> (map nil #'print '(1 2))
1
2
NIL
> (map 'string #'identity '(1))
error: map function returned non-character - 1
> (map 'vector #'identity '(1))
error: invalid result type - VECTOR
> (map 'list #'identity 5)
error: bad argument type - 5
> (map 'list #'identity)
error: too few arguments
;; MAP-INTO changes only as many elements as the shortest sequence has
> (list (map-into (list 1 2 3) #'+ '(10 20)) (map-into (vector 1 2) #'- '(5 6 7)) (map-into (string-downcase "ABC") #'char-upcase "xy"))
((10 20 3) #(-5 -6) "XYc")
> (let ((n 0)) (list (map-into (list 1 2 3) #'(lambda () (setq n (+ n 1)))) (map-into nil #'+ '(1))))
((1 2 3) NIL)
> (map-into 5 #'+ '(1))
error: invalid result type - 5
> (map-into (string-downcase "ab") #'identity '(1 2))
error: map function returned non-character - 1
;; the quantifiers
> (list (every #'identity '(1 2)) (every #'identity '()) (some #'identity '(nil 3)) (notany #'null '(1)) (notevery #'null '(nil)))
(2 T 3 T NIL)
> (list (every #'< '(1 2) '(2 3 0)) (some #'char> "ab" "ab") (some #'char< "ab" "ba") (notevery #'oddp #(1 3 4)) (notany #'oddp #(2 4)))
(T NIL T T T)
> (list (some #'identity nil) (notany #'identity nil) (notevery #'identity nil) (every #'numberp '(1 a)))
(NIL T NIL NIL)
> (some #'identity)
error: too few arguments
;; CONCATENATE
> (concatenate 'string "ab" '(#\c) #(#\d))
"abcd"
> (list (concatenate 'list "ab" nil) (concatenate 'list '(1) #(2) "c") (concatenate 'array '(1) "b") (concatenate 'string) (concatenate 'list))
((#\a #\b) (1 2 #\c) #(1 #\b) "" NIL)
> (let* ((a (list 1 2)) (r (concatenate 'list a))) (list r (eq r a)))
((1 2) NIL)
> (concatenate 'string '(1))
error: can't make into string - (1)
> (concatenate 'string "a" #(#\b 2))
error: can't make into string - #(#\b 2)
> (concatenate 'string 5)
error: bad argument type - 5
> (concatenate 'symbol "a")
error: invalid result type - SYMBOL
> (progn (setq c2 (list 1 2)) (rplacd (cdr c2) c2) (concatenate 'list c2))
error: circular list
> (concatenate 'string c2)
error: too long to process
;; SUBSEQ
> (list (subseq "hello" 1 3) (subseq '(1 2 3) 1) (subseq (vector 1 2 3) 0 2) (subseq "abc" 3) (subseq nil 0) (subseq '(1 2) 1 nil))
("el" (2 3) #(1 2) "" NIL (2))
> (let* ((l (list 1 2)) (r (subseq l 0))) (list r (eq r l)))
((1 2) NIL)
> (subseq "abc" 4)
error: sequence index out of bounds - 4
> (subseq "abc" 2 1)
error: sequence index out of bounds - 1
> (subseq '(1 2) -1)
error: sequence index out of bounds - -1
> (subseq "abc" 0 4)
error: sequence index out of bounds - 4
> (subseq "abc" 'a)
error: bad argument type - A
> (subseq "abc" 0 'b)
error: bad argument type - B
> (subseq 5 0)
error: bad argument type - 5
;; REVERSE and NREVERSE
> (list (reverse '(1 2 3)) (reverse "abc") (reverse (vector 1 2 3)) (reverse nil) (reverse "") (reverse '(1 2 . 3)))
((3 2 1) "cba" #(3 2 1) NIL "" (2 1))
> (let* ((l (list 1 2 3)) (r (nreverse l))) (list r (eq (cddr r) l)))
((3 2 1) T)
> (let* ((s (string-downcase "ABCD")) (v (vector 1 2 3))) (list (eq (nreverse s) s) s (eq (nreverse v) v) v (nreverse nil)))
(T "dcba" T #(3 2 1) NIL)
> (reverse 5)
error: bad argument type - 5
> (nreverse 'a)
error: bad argument type - A
> (reverse c2)
error: circular list
;; REDUCE
> (list (reduce #'+ '(1 2 3)) (reduce #'+ nil) (reduce #'+ nil :initial-value 5) (reduce #'list '(1 2 3)) (reduce #'list '(1 2) :initial-value 0))
(6 0 5 ((1 2) 3) ((0 1) 2))
> (list (reduce #'+ #(1 2 3 4) :start 1 :end 3) (reduce #'list "abc" :start 1) (reduce #'+ '(7)) (reduce #'+ '(1 2) :start 2) (reduce #'+ '(1 2) :start 1 :end 1 :initial-value 'x))
(5 (#\b #\c) 7 0 X)
> (reduce #'+ '(1 2) :start 3)
error: range error - 3
> (reduce #'+ '(1 2) :end 1 :start 2)
error: range error - 1
> (reduce #'+ '(1 2) :start 'a)
error: bad argument type - A
> (reduce #'+ '(1 2) :end nil)
3
> (reduce #'+ '(1 2) :from-end t)
error: too many arguments
