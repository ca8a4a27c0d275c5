;; types/lists: the six mapping functions
> (list (mapcar #'+ '(1 2 3) '(10 20)) (mapcar #'car '((a) (b))) (mapcar #'list '(1 2) '(a b) '(x y z)) (mapcar #'1+ nil))
((11 22) (A B) ((1 A X) (2 B Y)) NIL)
> (list (maplist #'identity '(1 2 3)) (maplist #'cons '(a b) '(x y)))
(((1 2 3) (2 3) (3)) (((A B) X Y) ((B) Y)))
> (list (mapcan #'list '(1 2)) (mapcan #'(lambda (x) (if (oddp x) (list x))) '(1 2 3 4 5)) (mapcan #'identity nil))
((1 2) (1 3 5) NIL)
> (mapcon #'(lambda (l) (list (length l))) '(a b c))
(3 2 1)
;; MAPC and MAPL return the first list and are called for effect
> (let ((acc nil)) (list (mapc #'(lambda (x y) (setq acc (cons (+ x y) acc))) '(1 2) '(10 20 30)) acc))
((1 2) (22 11))
> (let ((acc nil)) (list (mapl #'(lambda (l) (setq acc (cons (length l) acc))) '(a b c)) acc))
((A B C) (1 2 3))
> (mapc #'print '(1 2))
1
2
(1 2)
;; a dotted list ends the mapping at its last cons
> (list (mapcar #'identity '(1 2 . 3)) (maplist #'identity '(1 . 2)))
((1 2) ((1 . 2)))
;; MAPCAN joins the results destructively and refuses atoms
> (let* ((a (list 1)) (b (list 2)) (r (mapcan #'(lambda (x) (if (= x 1) a b)) '(1 2)))) (list r (eq r a) a))
((1 2) T (1 2))
> (mapcan #'identity '(1))
error: non-list to concatenate - 1
> (let ((a (list 1))) (mapcan #'(lambda (x) a) '(1 2)))
error: circular list
;; arguments
> (mapcar #'1+)
error: too few arguments
> (mapcar #'1+ 5)
error: bad argument type - 5
> (mapcar #'1+ '(1) 5)
error: bad argument type - 5
> (mapcar #'car '(1))
error: bad argument type - 1
> (progn (setq c2 (list 1 2)) (rplacd (cdr c2) c2) (length (mapcar #'+ c2 '(1 2 3))))
3
> (mapc #'identity c2)
error: circular list
;; the mapped function may be a symbol, a closure or a built-in
> (list (mapcar 'car '((1) (2))) (mapcar #'(lambda (x) (* x x)) '(1 2 3)) (let ((n 10)) (mapcar #'(lambda (x) (+ x n)) '(1 2))))
((1 2) (1 4 9) (11 12))
> (let ((l nil)) (dotimes (i 15000) (setq l (cons i l))) (length (mapcar #'1+ l)))
15000
