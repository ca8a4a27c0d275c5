;; types/sequences: REMOVE, DELETE, SUBSTITUTE, NSUBSTITUTE and their -IF
;; and -IF-NOT forms, with :START, :END, :COUNT and :FROM-END
> (list (remove 1 '(1 2 1 3)) (remove 1 '(1 2 1 3) :count 1) (remove 1 '(1 2 1 3) :count 1 :from-end t) (remove 1 '(1 2 1 3) :start 1) (remove 1 '(1 2 1 3) :end 1))
((2 3) (2 1 3) (1 2 3) (1 2 3) (2 1 3))
> (list (remove #\a "banana") (remove 2 #(1 2 3 2)) (remove 9 "abc") (remove 1 nil) (remove 1 '(1 1) :count 0) (remove 1 '(1 1) :count -2))
("bnn" #(1 3) "abc" NIL (1 1) (1 1))
> (list (remove 1 '(1 2 1 2 1) :count 2 :from-end t) (remove 1 '(1 2 1 2 1) :count nil :from-end t) (remove #\a "abaca" :count 1 :from-end t :start 1 :end 3))
((1 2 2) (2 2) "abca")
> (list (remove-if #'oddp '(1 2 3 4)) (remove-if-not #'oddp #(1 2 3 4)) (remove-if #'upper-case-p "aBcD") (remove-if #'oddp '((1) (2)) :key #'car))
((2 4) #(1 3) "ac" ((2)))
> (list (remove 3 '(1 2 3 4) :test #'<) (remove 3 '(1 2 3 4) :test-not #'<) (remove "a" '("a" "b") :test #'equal))
((1 2 3) (4) ("b"))
;; REMOVE never shares: the result is fresh even when nothing was removed
> (let* ((l (list 1 2)) (s (string-downcase "AB")) (r (remove 9 l)) (q (remove 9 s))) (list r (eq r l) (eq (cdr r) (cdr l)) q (eq q s)))
((1 2) NIL NIL "ab" NIL)
> (remove 1 '(1 2) :start 3)
error: range error - 3
> (remove 1 '(1 2) :start -1)
error: range error - -1
> (remove 1 '(1 2) :end 3)
error: range error - 3
> (remove 1 '(1 2) :start 2 :end 1)
error: range error - 1
> (remove 1 '(1 2) :count 'a)
error: bad argument type - A
> (remove 1 '(1 2) :start 'a)
error: bad argument type - A
> (remove 1 '(1 2) :end 'a)
error: bad argument type - A
> (remove 1 5)
error: bad argument type - 5
> (remove-if #'oddp '(1) :test #'eql)
error: too many arguments
> (remove 1 '(1) :count)
error: keyword value missing
;; DELETE unlinks conses, and moves the kept elements of a string or vector down
> (let* ((l (list 1 2 1 3)) (r (delete 1 l))) (list r (eq r (cdr l))))
((2 3) T)
> (let* ((s (string-downcase "ABCA")) (r (delete #\a s))) (list r s))
("bc" "bcca")
> (let* ((v (vector 1 2 3)) (r (delete 9 v))) (list r (eq r v)))
(#(1 2 3) T)
> (list (delete 1 (list 1 1 1)) (delete 1 (list 1 2 1 3 1) :count 2 :from-end t) (delete-if #'oddp (vector 1 2 3)) (delete-if-not #'oddp (list 1 2 3)) (delete 1 nil))
(NIL (1 2 3) #(2) (1 3) NIL)
> (let* ((l (list 1 2 1 3)) (r (delete 1 l :start 1))) (list r (eq r l)))
((1 2 3) T)
;; SUBSTITUTE copies, NSUBSTITUTE changes the argument
> (list (substitute #\x #\a "banana") (substitute 0 1 '(1 2 1)) (substitute 0 1 #(1 2 1) :count 1 :from-end t) (substitute 'x 'a '(a b a) :start 1))
("bxnxnx" (0 2 0) #(1 2 0) (A B X))
> (list (substitute-if 0 #'oddp '(1 2 3)) (substitute-if-not 0 #'oddp #(1 2 3)) (substitute #\y #\a "aaa" :count 2) (substitute 9 1 nil))
((0 2 0) #(1 0 3) "yya" NIL)
> (let* ((s (string-downcase "ABA")) (r (substitute #\x #\a s))) (list r s (eq r s)))
("xbx" "aba" NIL)
> (let* ((l (list 1 2 1)) (v (vector 1 2 1)) (s (string-downcase "ABA"))) (list (eq (nsubstitute 0 1 l) l) l (nsubstitute-if 0 #'oddp v) (nsubstitute #\z #\a s :from-end t :count 1) s))
(T (0 2 0) #(0 2 0) "abz" "abz")
> (let ((l (list 1 2 3 4))) (nsubstitute-if-not 'x #'evenp l :end 2) l)
(X 2 3 4)
> (substitute 1 #\a "abc")
error: substitution invalid for string - 1
> (nsubstitute 'x #\a "abc")
error: substitution invalid for string - X
> (substitute 1 #\a "abc" :bad 1)
error: substitution invalid for string - 1
> (list (substitute 1 #\a '(#\a)) (substitute 1 #\a (vector #\a)))
((1) #(1))
;; with :FROM-END and a count, the last matches are taken, examined from the end
> (let ((seen nil)) (remove-if #'(lambda (x) (setq seen (cons x seen)) (oddp x)) '(1 2 3 4 5) :count 1 :from-end t) seen)
(5)
> (let ((seen nil)) (remove-if #'(lambda (x) (setq seen (cons x seen)) (oddp x)) #(1 2 3 4 5) :count 2 :from-end t) seen)
(3 4 5)
> (let ((seen nil)) (remove-if #'(lambda (x) (setq seen (cons x seen)) (oddp x)) '(1 2 3 4 5) :count 1) seen)
(1)
