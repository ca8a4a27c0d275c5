;; A user function as *TOP-LEVEL-LOOP*: the next transfer to the top level
;; calls it instead of the built-in loop; when it returns normally it is
;; called again.
> (reset-system 1 2)
NIL
> (top-level-loop 1)
error: too many arguments
> (setq calls 0)
0
> (setq *top-level-loop* (lambda () (setq calls (+ calls 1)) (princ "custom ") (print (read)) (if (> calls 2) (setq *top-level-loop* #'top-level-loop))))
#<Closure: #{addr}>
> (top-level)
[ back to top level ]
custom ONE
custom TWO
custom THREE
> one
> two
> three
> calls
3
