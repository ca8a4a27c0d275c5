;; types/lists: MEMBER, ASSOC, the keyword conventions, and tree substitution
> (list (member 2 '(1 2 3)) (member 2.0 '(1 2)) (member 2.0 '(1 2) :test #'=) (member 'x nil) (member 3 '(1 2 3)))
((2 3) NIL (2) NIL (3))
> (list (member 300 '(100 200 300)) (member "a" '("a")) (member "a" '("a") :test #'equal) (member 1.5 '(1.5)))
((300) NIL ("a") (1.5))
> (list (member 2 '(1 2 3) :test-not #'eql) (member 1 '(1 2 3) :test #'<) (member 3 '((1) (3) (5)) :key #'car))
((1 2 3) (2 3) ((3) (5)))
> (list (member 'b '(a b) :key 'identity) (member 2 '(1 2) :test #'= :test #'eq) (member 'a '(a) :foo 1 :allow-other-keys t))
((B) (2) (A))
;; :KEY is applied to the elements only, never to the item
> (member 3 '((1) (3)) :key #'car :test #'(lambda (x y) (and (numberp x) (= x y))))
((3))
> (member 3 '(1 2 3) :test)
error: keyword value missing
> (member 'a '(a) :foo 1)
error: too many arguments
> (member 'a '(a) :foo 1 :allow-other-keys nil)
error: too many arguments
> (member 2 '(1 2) :test #'eql :test-not #'eql)
error: too many arguments
> (member 1 5)
error: bad argument type - 5
;; circular and dotted lists: "not a proper list", at either step of a pass
> (progn (setq c3 (list 1 2 3)) (rplacd (cddr c3) c3) (setq c4 (list 0 1 2 3)) (rplacd (cdddr c4) (cdr c4)) nil)
NIL
> (list (car (member 3 c3)) (car (member 0 c4)) (car (member 3 c4 :test #'=)))
(3 0 3)
> (member 9 c3)
error: not a proper list - 3
> (member 9 c4 :test #'eql)
error: not a proper list - 2
> (member 9 '(1 . 2))
error: not a proper list - 2
> (member 9 '(1 2 . 3))
error: not a proper list - 3
> (member 1 '(1 . 2))
(1 . 2)
;; ASSOC skips non-cons elements and ends silently on cycles and dotted tails
> (list (assoc 'b '((a . 1) nil (b . 2))) (assoc 'c '((a . 1))) (assoc 2 '(x (1 . a) y (2 . b))) (assoc 1 nil))
((B . 2) NIL (2 . B) NIL)
> (list (assoc "b" '(("a" . 1) ("b" . 2)) :test #'equal) (assoc 2 '((1 . a) (2 . b)) :test-not #'=) (assoc 3 '(((3) . x)) :key #'car))
(("b" . 2) (1 . A) ((3) . X))
> (progn (setq al (list '(a . 1) '(b . 2))) (rplacd (cdr al) al) (list (assoc 'b al) (assoc 'z al)))
((B . 2) NIL)
> (list (assoc 'z '((a . 1) . 5)) (assoc 'a '((a . 1) . 5)))
(NIL (A . 1))
> (assoc 1 2)
error: bad argument type - 2
;; SUBST and SUBLIS copy only what changes; the unchanged tail is shared
> (subst 'x 'b '(a b (b c)))
(A X (X C))
> (let* ((tail (list 'c 'd)) (tree (list* 'b tail)) (r (subst 'x 'b tree))) (list r (eq (cdr r) tail) (eq (subst 'x 'zz tree) tree)))
((X C D) T T)
> (let* ((tree (list 'a (list 'b) 'c)) (r (subst 'x 'b tree))) (list r (eq (cddr r) (cddr tree))))
((A (X) C) T)
> (list (subst 'x nil '(a b)) (subst 'x '(b) '(a (b)) :test #'equal) (subst 0 2 '(1 (2 . 2) 3)) (subst 'n 'o 'o))
((A B . X) (A X) (1 (0 . 0) 3) N)
> (subst 'x 1 '((1) (2)) :key #'(lambda (s) (if (consp s) (car s) s)))
(X (2))
> (list (sublis '((a . 1)) '(a (a b))) (sublis '((a . 1) (b . 2)) '(a b . c)) (sublis '(x (a . 1)) 'a) (sublis nil '(a)))
((1 (1 B)) (1 2 . C) 1 (A))
> (sublis '(("a" . 1)) '("a" "b") :test #'equal)
(1 "b")
> (sublis 5 '(a))
error: bad argument type - 5
;; the N-versions replace places in the tree itself
> (let* ((tree (list 'a (list 'b 'a) 'a)) (r (nsubst 'x 'a tree))) (list r (eq r tree) tree))
((X (B X) X) T (X (B X) X))
> (list (nsubst 'x 'a 'a) (nsubst-if 0 #'numberp (list 1 'a (list 2))) (nsubst-if-not 'n #'listp (list 'a (list 'b))) (nsubst 'z '(b) (list 'a (list 'b)) :test #'equal))
(X (0 A (0)) (N (N)) (A Z))
> (let ((tree (list 'a (list 'b) 'c))) (nsublis '((a . 1) (c . 3)) tree) tree)
(1 (B) 3)
> (nsubst-if 'q #'(lambda (x) (eq x 'b)) (list 'a (cons 'b 'b)) :key #'identity)
(A (Q . Q))
;; a circular cdr chain is refused; a deep tree gives the stack error, not a crash
> (subst 'x 'y c3)
error: circular list
> (nsubst 'x 'y c3)
error: circular list
> (progn (setq deep nil) (dotimes (i 20000) (setq deep (list deep))) (list (errset (subst 1 2 deep) nil) (errset (sublis '((a . 1)) deep) nil) (errset (nsubst 1 2 deep) nil)))
(NIL NIL NIL)
> (let ((d nil)) (dotimes (i 2000) (setq d (list d))) (eq (subst 1 2 d) d))
T
