;; types/lists: SORT, STABLE-SORT and the set functions
> (list (sort (list 3 1 2) #'<) (sort nil #'<) (sort (list 1) #'<) (sort (list 2 1) #'>) (stable-sort (list 5 3 9 1) #'<))
((1 2 3) NIL (1) (2 1) (1 3 5 9))
> (sort (list 3.5 1 2.25 -4) #'<)
(-4 1 2.25 3.5)
> (sort (list 'c 'a 'b) #'(lambda (x y) (string< (symbol-name x) (symbol-name y))))
(A B C)
;; stability: equal keys keep their order, with and without :KEY
> (sort (list '(1 . a) '(0 . b) '(1 . c) '(0 . d) '(1 . e)) #'< :key #'car)
((0 . B) (0 . D) (1 . A) (1 . C) (1 . E))
> (stable-sort (list '(2 . a) '(1 . b) '(2 . c) '(1 . d)) #'(lambda (x y) (< (car x) (car y))))
((1 . B) (1 . D) (2 . A) (2 . C))
> (sort (list 3 1 2) #'< :key 'identity)
(1 2 3)
;; a list is relinked in place; strings and vectors give new sequences
> (let* ((s "cba") (r (sort s #'char<))) (list r s (eq r s)))
("abc" "cba" NIL)
> (let* ((v (vector 3 1 2)) (r (sort v #'<))) (list r v (eq r v)))
(#(1 2 3) #(3 1 2) NIL)
> (list (sort "" #'char<) (sort (vector) #'<))
("" #())
> (let* ((l (list 2 1)) (r (sort l #'<))) (list r (eq (cdr r) l)))
((1 2) T)
;; a predicate that gives NIL for equal elements in both orders keeps them stable
> (sort (list 1 2 1 2) #'(lambda (x y) nil))
(1 2 1 2)
;; the predicate is called with the keys; keys are computed as elements become heads
> (sort (list "bb" "a" "ccc") #'< :key #'length)
("a" "bb" "ccc")
> (let ((n 0)) (sort (list 3 2 1) #'(lambda (x y) (setq n (+ n 1)) (< x y))) (> n 0))
T
> (sort 5 #'<)
error: bad argument type - 5
> (sort (list 1 'a) #'<)
error: bad argument type - A
> (sort (list 1 2))
error: too few arguments
> (sort (list 1 2) #'< :test #'<)
error: too many arguments
> (progn (setq c2 (list 1 2)) (rplacd (cdr c2) c2) (sort c2 #'<))
error: too long to process
;; a long list sorts in n log n
> (let ((l nil)) (dotimes (i 12000) (setq l (cons (rem (* i 7919) 12007) l))) (setq l (sort l #'<)) (list (length l) (car l) (car (last l)) (apply #'<= (subseq l 0 100))))
(12000 0 12006 T)
;; the set functions: results are consed onto the front
> (list (union '(a b) '(b c d)) (intersection '(a b c) '(b c d)) (set-difference '(a b c) '(b)) (subsetp '(a) '(b a)) (subsetp '(a c) '(a)))
((D C A B) (C B) (C A) T NIL)
> (list (adjoin 'a '(a b)) (adjoin 'z '(a b)) (adjoin 1.0 '(1)) (adjoin 1.0 '(1) :test #'=) (adjoin '(1) '((1)) :test #'equal))
((A B) (Z A B) (1.0 1) (1) ((1)))
> (list (union nil '(1 1)) (union '(1) nil) (intersection nil '(1)) (set-difference '(1 2) nil) (subsetp nil nil))
((1 1) (1) NIL (2 1) T)
;; the key goes to the element looked for and to the members of the other list
> (list (adjoin '(a 2) '((a 1)) :key #'car) (union '((a . 1)) '((a . 2) (b . 3)) :key #'car) (intersection '((a . 1)) '((a . 2) (b . 3)) :key #'car))
(((A 1)) ((B . 3) (A . 1)) ((A . 2)))
> (list (set-difference '(1 2 3) '(2) :test-not #'=) (subsetp '(1 2) '(3 4) :test #'<))
((2) T)
> (union 5 '(1))
error: bad argument type - 5
> (subsetp '(1) 5)
error: bad argument type - 5
> (adjoin 9 c2)
error: circular list
