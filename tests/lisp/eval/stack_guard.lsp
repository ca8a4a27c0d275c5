;; The native stack guard, on a deep recursion that allocates nothing: EQUAL
;; descending two lists that contain themselves as their cars.
> (progn (setq d (list nil) e (list nil)) (setf (car d) d (car e) e) nil)
NIL
> (equal d e)
error: system stack overflow
> (set-stack-mark 50000)
2000
> (equal d e)
error: system stack is low, bytes left - {addr}
> (setq *breakenable* t)
T
> (equal d e)
error: system stack is low, bytes left - {addr}
if continued: use full stack
> (continue)
[ continue from break loop ]
error: system stack overflow
> (equal '(1 (2)) '(1 (2)))
T
> (set-stack-mark 'a)
error: bad argument type - A
;; Caught by ERRSET, the overflow leaves the full-stack flag set until the
;; top level restarts: no warning then.
> (progn (setq *breakenable* nil) (errset (equal d e) nil))
NIL
> (equal d e)
error: system stack overflow
