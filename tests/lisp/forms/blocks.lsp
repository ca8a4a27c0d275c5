;; forms: BLOCK, RETURN, RETURN-FROM, TAGBODY and GO, and exit points that
;; have ended
> (block b (return-from b (values 1 2)) 3)
1
2
> (block nil (return))
NIL
> (block nil (return 5) 6)
5
> (block b 1 2)
2
> (block b)
NIL
> (block b (values 1 2))
1
2
> (block outer (block inner (return-from outer 'o)) 'not-here)
O
> (block b (block b (return-from b 1)) 2)
2
> (return-from nosuch 1)
error: no target for RETURN - NOSUCH
> (return 1)
error: no target for RETURN - NIL
> (block 5 1)
error: bad argument type - 5
> (block)
error: too few arguments
> (block b (return-from 5 1))
error: bad argument type - 5
> (block b (return-from b 1 2))
error: too many arguments
> (block nil (return 1 2))
error: too many arguments
> (return-from)
error: too few arguments
;; a RETURN-FROM inside a closure reaches its block while the block is active
> (block b (mapcar (lambda (x) (if (= x 2) (return-from b 'found) x)) '(1 2 3)))
FOUND
;; ... and not once it has been left
> (progn (setq escape (block b (lambda (v) (return-from b v)))) t)
T
> (funcall escape 5)
error: no target for RETURN - B
;; the blocks of DOLIST and of a named function body end with them too
> (progn (setq escape (dolist (x '(1)) (return (lambda () (return 5))))) t)
T
> (funcall escape)
error: no target for RETURN - NIL
> (defun make-exit () (lambda () (return-from make-exit 1)))
MAKE-EXIT
> (funcall (make-exit))
error: no target for RETURN - MAKE-EXIT
;; a named function body is a block
> (defun find-first (pred list) (dolist (x list) (if (funcall pred x) (return-from find-first x))) 'none)
FIND-FIRST
> (find-first #'minusp '(1 -2 3))
-2
> (find-first #'minusp '(1 2))
NONE
;; TAGBODY and GO
> (setq log nil)
NIL
> (tagbody (go a) (setq log (cons 1 log)) a (setq log (cons 2 log)))
NIL
> log
(2)
> (tagbody)
NIL
> (tagbody a b c)
NIL
> (tagbody 1)
NIL
> (go nowhere)
error: no target for GO - NOWHERE
> (tagbody (go 1000) 1000)
error: no target for GO - 1000
> (tagbody (go 10) 10)
NIL
> (tagbody (go nil) (car 1) nil)
NIL
> (tagbody (go a) (car 1) "a" a)
NIL
> (go)
error: too few arguments
> (tagbody (go a b) a)
error: too many arguments
;; a counting loop, a GO out of an inner tag body, GO through a LET
> (let ((i 0) (acc nil)) (tagbody top (setq acc (cons i acc)) (setq i (+ i 1)) (if (< i 5) (go top))) acc)
(4 3 2 1 0)
> (tagbody (tagbody (go out)) (car 1) out)
NIL
> (defvar *depth* 0)
*DEPTH*
> (tagbody (let ((*depth* 1)) (go out)) out)
NIL
> *depth*
0
;; a duplicated tag: GO goes to the first one
> (let ((n 0)) (tagbody (go x) x (setq n (+ n 1)) x (setq n (+ n 10))) n)
11
;; GO from a closure while the tag body runs, and after it has ended
> (let ((n 0)) (tagbody (mapc (lambda (x) (if (> x 1) (go done)) (setq n x)) '(1 2 3)) done) n)
1
> (progn (setq jump (let ((f nil)) (tagbody (setq f (lambda () (go x))) x) f)) t)
T
> (funcall jump)
error: no target for GO - X
;; the tags of an ended tag body cannot be reached from the body of a new one
> (progn (setq jumps nil) (dotimes (i 2) (tagbody (setq jumps (cons (lambda () (go x)) jumps)) x)) t)
T
> (tagbody (funcall (car jumps)) x)
error: no target for GO - X
