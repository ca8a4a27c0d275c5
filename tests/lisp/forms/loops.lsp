;; forms: PROG, PROG*, LOOP, DO, DO*, DOLIST and DOTIMES
> (prog ((x 1)) a (setq x (+ x 1)) (if (< x 5) (go a)) (return x))
5
> (prog ())
NIL
> (prog ((x 1)) x)
NIL
> (prog () (return (values 1 2)))
1
2
> (prog ((x 1)) (let ((x 2)) (prog* ((y x)) (return y))))
NIL
> (prog ((x 1)) (return (let ((x 2)) (prog* ((y x)) (return y)))))
2
> (let ((x 1)) (prog ((x 2) (y x)) (return y)))
1
> (let ((x 1)) (prog* ((x 2) (y x)) (return y)))
2
> (prog)
error: too few arguments
> (prog 5)
error: bad argument type - 5
> (prog (5))
error: bad binding
;; PROG's block is named NIL and its tags belong to its body
> (block nil (prog () (return 1)) 2)
2
> (prog ((n 0)) (tagbody (go in) in (setq n (+ n 1))) (if (< n 3) (go again)) (return n) again (setq n (+ n 10)) (return n))
11
;; LOOP
> (loop (return 7))
7
> (let ((n 0)) (loop a (setq n (+ n 1)) 5 (if (> n 3) (return n))))
4
> (loop (return (values 1 2)))
1
2
> (let ((n 0)) (loop (setq n (+ n 1)) (if (= n 100000) (return n))))
100000
;; DO and DO*
> (do ((i 0 (+ i 1)) (acc nil (cons i acc))) ((= i 3) acc))
(2 1 0)
> (do* ((i 0 (+ i 1)) (acc nil (cons i acc))) ((= i 3) acc))
(3 2 1)
> (do ((i 0 (+ i 1))) ((= i 2)))
NIL
> (do ((i 0 (+ i 1))) ((= i 2) 'a (values 'b 'c)))
B
C
> (do (x (y) (z 5)) (t (list x y z)))
(NIL NIL 5)
> (do ((i 0 (+ i 1))) (nil) (if (= i 4) (return (* i 10))))
40
> (do ((i 0 (+ i 1))) () (if (= i 4) (return i)))
4
> (do ((x 0 (+ x 1)) (y 0 (+ x 10))) ((= x 2) (list x y)))
(2 11)
> (do* ((x 0 (+ x 1)) (y 0 (+ x 10))) ((= x 2) (list x y)))
(2 12)
> (do ((i 0 (+ i 1)) (n 0)) ((= i 5) n) (if (oddp i) (go skip)) (setq n (+ n i)) skip)
6
> (do)
error: too few arguments
> (do ())
error: too few arguments
> (do 5 (t))
error: bad argument type - 5
> (do () 5)
error: bad argument type - 5
> (do ((i 0 . 1)) ((= i 1)))
error: too few arguments - 1
> (do ((t 0)) (t))
error: can't assign/bind to constant - T
;; DO stepping assigns the innermost binding of the variable
> (defvar *dv* 'global)
*DV*
> (defun get-dv () *dv*)
GET-DV
> (do ((*dv* 0 (+ *dv* 1)) (seen nil (cons (get-dv) seen))) ((= *dv* 3) seen))
(2 1 0)
> *dv*
GLOBAL
;; DOLIST
> (dolist (x '(1 2 3) x))
NIL
> (let ((acc nil)) (dolist (x '(a b c) acc) (setq acc (cons x acc))))
(C B A)
> (dolist (x nil 'empty))
EMPTY
> (dolist (x '(1 2 3)) (if (= x 2) (return (values x 'found))))
2
FOUND
> (let ((l '(1 2 3)) (n 0)) (dolist (x l n) (setq n (+ n x)) (setq x 100)))
6
> (dolist (x '(1 2) (values 'r 's)))
R
S
> (dolist (x 5))
error: bad argument type - 5
> (dolist 5)
error: bad argument type - 5
> (dolist ())
error: too few arguments
> (dolist (x))
error: too few arguments
> (dolist (5 nil))
error: bad argument type - 5
> (dolist (nil nil))
error: bad argument type - NIL
> (dolist (t '(1)) t)
error: can't assign/bind to constant - T
> (dolist)
error: too few arguments
> (let ((n 0)) (dolist (x '(1 2 3 4) n) (if (evenp x) (go next)) (setq n (+ n x)) next))
4
> (let ((x 'outer)) (dolist (x '(1)) x) x)
OUTER
> (dolist (*dv* '(a b) (get-dv)) (if (eq (get-dv) 'b) (return (list 'saw (get-dv)))))
(SAW B)
> *dv*
GLOBAL
;; DOTIMES
> (dotimes (i 3 i))
3
> (dotimes (i -1 'done))
DONE
> (dotimes (i 0 i))
0
> (let ((acc nil)) (dotimes (i 4 acc) (setq acc (cons i acc))))
(3 2 1 0)
> (let ((n 0)) (dotimes (i 1000 n) (setq n (+ n i))))
499500
> (dotimes (i 1.5))
error: bad argument type - 1.5
> (dotimes (i 'x))
error: bad argument type - X
> (dotimes (i 10) (if (= i 3) (return i)))
3
> (dotimes (i 3) (setq i 10))
NIL
> (dotimes (i 2 (values i 'x)))
2
X
;; GO and RETURN inside an inner loop reach the enclosing exit points
> (prog ((n 0)) (dolist (x '(1 2 3)) (setq n x) (if (= x 2) (go out))) out (return n))
2
> (prog () (dolist (x '(1 2 3)) (return x)) (return 'prog))
PROG
> (block outer (dotimes (i 5) (dolist (x '(a b)) (if (= i 2) (return-from outer (list i x))))))
(2 A)
;; an error in a step form or a result form undoes the loop's bindings
> (do ((*dv* 0 (car 1))) (nil))
error: bad argument type - 1
> *dv*
GLOBAL
> (dolist (*dv* '(1) (car 'oops)))
error: bad argument type - OOPS
> *dv*
GLOBAL
;; the variable is one binding, assigned on every pass and NIL at the end
> (let ((fs nil)) (dolist (x '(1 2)) (setq fs (cons (lambda () x) fs))) (mapcar #'funcall fs))
(NIL NIL)
