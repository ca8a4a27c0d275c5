;; The memory built-ins.
> (expand 0)
0
> (expand)
1
> (alloc 5)
10000
> (alloc 100000)
1000
> (alloc 2000 500 0)
83331
> (alloc 10000 20000 1)
2000
> (alloc)
error: too few arguments
> (alloc 'a)
error: bad argument type - A
> (room 1 2)
error: too many arguments
> (gc 1)
error: too many arguments
> (gc)
NIL
;; The collector's messages (captured: every allocation collects under GC stress).
> (let ((s (make-string-output-stream))) (let ((*debug-io* s)) (setq *gc-flag* t) (gc) (setq *gc-flag* nil)) (setq text (get-output-stream-string s)) nil)
NIL
> (list (subseq text 0 12) (subseq text (- (length text) 8)))
("[ gc: total " " free ]
")
> (defun hook (total free) (setq hook-args (list (integerp total) (integerp free) (< free total))))
HOOK
> (setq *gc-hook* #'hook)
#<Closure-HOOK: #{addr}>
> (gc)
NIL
> hook-args
(T T T)
;; A hook that allocates does not call itself again: it runs with *GC-HOOK*
;; bound to NIL.
> (defun allocating-hook (total free) (setq seen-hook (list *gc-hook*)) (make-array 10))
ALLOCATING-HOOK
> (setq seen-hook 'none *gc-hook* #'allocating-hook)
#<Closure-ALLOCATING-HOOK: #{addr}>
> (gc)
NIL
> (progn (setq *gc-hook* nil) seen-hook)
(NIL)
> (length (make-array 999999))
999999
> (make-array 1000000)
error: array too large
