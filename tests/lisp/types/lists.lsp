;; types/lists: the CxR family, construction, measurement, NTH, NTHCDR, LAST
;; the CxR family reads its letters from the right; NIL ends a path early,
;; any other atom on the way is "bad argument"
> (list (car '(1 2)) (cdr '(1 2)) (car nil) (cdr nil))
(1 (2) NIL NIL)
> (list (caddr '(1 2 3)) (cadr '(1)) (cddr '(1 2 3)) (cdar '((1 . 2))) (caar '((a))))
(3 NIL (3) 2 A)
> (list (cadddr '(1 2 3 4)) (cddddr '(1 2 3 4 5)) (caaaar '((((x))))) (cdaddr '(1 2 (3 4))))
(4 (5) X (4))
> (list (caadr '(1 (2 3))) (cadar '((1 2))) (cddar '((1 2 3))) (cdddr '(1 2 3 4)))
(2 2 (3) (4))
> (cadr '(1 . 2))
error: bad argument
> (caar '(1))
error: bad argument
> (car 5)
error: bad argument type - 5
> (cdddr "abc")
error: bad argument type - "abc"
> (car)
error: too few arguments
> (car '(1) '(2))
error: too many arguments
;; construction
> (list (cons 1 2) (cons 1 nil) (list) (list 1 2 3) (list* 1) (list* 1 2) (list* 1 2 '(3)))
((1 . 2) (1) NIL (1 2 3) 1 (1 . 2) (1 2 3))
> (list*)
error: too few arguments
> (cons 1)
error: too few arguments
> (append '(1) '(2) 3)
(1 2 . 3)
> (list (append) (append nil 5) (append '(1 2) nil) (append nil nil '(3)) (append 7))
(NIL 5 (1 2) (3) 7)
> (let* ((a (list 1 2)) (b (list 3)) (r (append a b))) (list r (eq (cddr r) b) (eq r a)))
((1 2 3) T NIL)
> (append '(1 . 2) '(3))
error: bad argument type - (1 . 2)
> (append 5 '(3))
error: bad argument type - 5
;; LAST and BUTLAST
> (list (last '(1 2 3)) (last '(1 2 . 3)) (last nil) (last '(1)))
((3) (2 . 3) NIL (1))
> (list (butlast '(1 2 3)) (butlast '(1 2) 5) (butlast '(1 2 3) 0) (butlast nil) (butlast '(1 2 . 3) 1) (butlast '(1 2) 2))
((1 2) NIL (1 2 3) NIL (1) NIL)
> (let* ((a (list 1 2 3)) (b (butlast a 0))) (list (equal a b) (eq a b)))
(T NIL)
> (butlast '(1 2) -1)
error: bad index - -1
> (butlast '(1 2) 'x)
error: bad argument type - X
> (last 5)
error: bad argument type - 5
;; NTH and NTHCDR
> (list (nth 0 '(a b)) (nth 1 '(a b)) (nth 5 '(1 2)) (nth 1 '(1 . 2)) (nth 0 nil))
(A B NIL 2 NIL)
> (list (nthcdr 0 '(a b)) (nthcdr 1 '(a b)) (nthcdr 1 '(1 . 2)) (nthcdr 9 '(1 2)))
((A B) (B) 2 NIL)
> (nth -1 '(1))
error: bad argument
> (nthcdr -3 '(1))
error: bad argument
> (nth 'a '(1))
error: bad argument type - A
> (nth 0 5)
error: bad argument type - 5
;; LENGTH and LIST-LENGTH, proper, dotted and circular
> (list (length nil) (length '(1 2 . 3)) (length "abc") (length "") (length (vector 1 2)) (length '(a b c d)))
(0 2 3 0 2 4)
> (length 5)
error: bad argument type - 5
> (length 'a)
error: bad argument type - A
> (list (list-length nil) (list-length '(1 2 3)) (list-length '(1 2 . 3)) (list-length '(1)))
(0 3 2 1)
> (progn (setq c1 (list 1)) (rplacd c1 c1) (setq c3 (list 1 2 3)) (rplacd (cddr c3) c3) (setq c4 (list 0 1 2 3)) (rplacd (cdddr c4) (cdr c4)) nil)
NIL
> (list (list-length c1) (list-length c3) (list-length c4))
(NIL NIL NIL)
> (length c3)
error: circular list
> (last c3)
error: circular list
> (butlast c4)
error: circular list
> (append c1 nil)
error: circular list
> (list (nth 5 c3) (car (nthcdr 4 c4)))
(3 1)
> (list-length 5)
error: bad argument type - 5
;; RPLACA, RPLACD and NCONC
> (let ((c (list 1 2))) (list (rplaca c 'a) (rplacd c 'b) c))
((A . B) (A . B) (A . B))
> (rplaca nil 1)
error: bad argument type - NIL
> (rplacd 5 1)
error: bad argument type - 5
> (nconc nil (list 1) nil (list 2) 3)
(1 2 . 3)
> (list (nconc) (nconc nil) (nconc 5) (nconc nil nil 'x))
(NIL NIL 5 X)
> (let* ((a (list 1 2)) (b (list 3)) (r (nconc a b))) (list r (eq r a) a))
((1 2 3) T (1 2 3))
> (nconc 5 '(1))
error: bad argument type - 5
> (nconc c3 (list 1))
error: circular list
> (let ((a (list 1))) (nconc a a) (nconc a (list 2)))
error: circular list
