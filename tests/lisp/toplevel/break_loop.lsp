;; Errors and the numbered break loop.
> (car 1)
error: bad argument type - 1
> (setq *breakenable* t)
T
> (car 1)
error: bad argument type - 1
> (+ 1 1)
2
> (cdr 2)
error: bad argument type - 2
> (continue)
error: this error can't be continued
> (clean-up)
[ back to previous break level ]
> (clean-up)
[ back to previous break level ]
> (break "stop ~a" 1)
break: stop 1
if continued: return from BREAK
> (continue)
[ continue from break loop ]
NIL
> (defun inner (x) (let ((y (* x 2))) (error "failed with ~a" y)))
INNER
> (inner 5)
error: failed with 10
> x
5
> y
10
> (top-level)
[ back to top level ]
> (cerror "go on" "problem ~a" 7)
error: problem 7
if continued: go on
> (continue)
[ continue from break loop ]
NIL
> (setq *breakenable* nil)
NIL
> (errset (error "bad ~a" 1))
error: bad 1
NIL
> (errset (error "bad ~a" 1) nil)
NIL
> (errset 5)
(5)
> (continue)
error: not in a break loop
> (clean-up)
[ back to previous break level ]
> (baktrace 1)
Function: #<Subr-BAKTRACE: #{addr}>
Arguments:
  1
NIL
> (error 'x)
error: bad argument type - X
> (error)
error: too few arguments
> (top-level 1)
error: too many arguments
> (setq *breakenable* t *tracenable* t *tracelimit* 1)
1
> (car 'q)
error: bad argument type - Q
Function: #<Subr-CAR: #{addr}>
Arguments:
  Q
> (setq *tracenable* nil)
NIL
> (car 'r)
error: bad argument type - R
