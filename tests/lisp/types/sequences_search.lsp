;; types/sequences: COUNT, FIND, POSITION and their -IF and -IF-NOT forms,
;; SEARCH and REMOVE-DUPLICATES
> (list (position #\a "banana") (position #\a "banana" :from-end t) (position 3 '(1 2 3 4)) (position 9 '(1 2)) (position 1 nil) (count 1 nil))
(1 5 2 NIL NIL 0)
> (list (find 3 '(1 2 3 4) :test #'<) (find 3 '(1 2 3 4) :test-not #'<) (count-if #'oddp '(1 2 3)) (count #\a "banana" :start 2) (count 1 #(1 1 2) :end 1))
(4 1 2 2 1)
> (list (position 1 '(1 2 1 3) :from-end t) (find-if #'oddp '(2 3 4 5) :from-end t) (position-if-not #'oddp #(1 3 4 5)) (find-if-not #'oddp "x" :key #'char-code))
(2 5 2 #\x)
> (list (find 2 '((1 . a) (2 . b)) :key #'car) (position 300 (list 100 200 300)) (find 1.5 #(1.5)) (count "a" '("a" "a") :test #'equal) (count 1 '(1 1 1) :from-end t))
((2 . B) 2 1.5 2 3)
> (list (position #\a "banana" :start 2 :end 3) (position #\a "banana" :start 2 :end 3 :from-end t) (position #\n "banana" :from-end t :end 4) (find #\b "abc" :start 3))
(NIL NIL 2 NIL)
> (list (position-if #'oddp '(2 4 5) :start 1) (count-if-not #'oddp '(1 2 3 4)) (find-if #'consp '(a (b) c)) (position nil '(a nil)))
(2 2 (B) 1)
> (position 1 '(1 2) :start 3)
error: range error - 3
> (find 1 5)
error: bad argument type - 5
> (count 1 '(1) :key)
error: keyword value missing
> (count-if #'oddp '(1) :test #'eql)
error: too many arguments
> (progn (setq c2 (list 1 2)) (rplacd (cdr c2) c2) (find 9 c2))
error: too long to process
;; SEARCH
> (list (search "an" "banana") (search "" "abc") (search "" "") (search "abcd" "abc") (search '(2 3) #(1 2 3)) (search "na" "banana" :start2 3))
(1 0 NIL NIL 1 4)
> (list (search "AN" "banana" :test #'char-equal) (search '(1) '(0 2) :test #'<) (search '((b)) '((a) (b)) :key #'car) (search "xanx" "banana" :start1 1 :end1 3))
(1 1 1 1)
> (list (search "a" "banana" :start2 2 :end2 3) (search "ab" "ab" :end2 1) (search "b" "abc" :start1 1) (search '(1 2) '(0 1 3 1 2 4)))
(NIL NIL 0 3)
> (search "a" "b" :end1 2)
error: range error - 2
> (search 1 "a")
error: bad argument type - 1
;; REMOVE-DUPLICATES keeps the last of each group, in its place
> (list (remove-duplicates '(a b a c b)) (remove-duplicates "abca") (remove-duplicates '(x a a) :start 1) (remove-duplicates "xaa" :start 1) (remove-duplicates '(a b a) :end 2))
((A C B) "bca" (X A) "xa" (A B A))
> (list (remove-duplicates #(1 2 1)) (remove-duplicates nil) (remove-duplicates '(1 1.0 1) :test #'=) (remove-duplicates '((a . 1) (b . 2) (a . 3)) :key #'car) (remove-duplicates "aAb" :test #'char-equal))
(#(2 1) NIL (1) ((B . 2) (A . 3)) "Ab")
> (let* ((l (list 1 2)) (r (remove-duplicates l))) (list r (eq r l)))
((1 2) NIL)
> (list (remove-duplicates '(1 2 3 1) :test-not #'=) (remove-duplicates '(a a) :start 2) (remove-duplicates '(a a b) :end 1))
((1) (A A) (A A B))
> (remove-duplicates '(1) :start 2)
error: range error - 2
