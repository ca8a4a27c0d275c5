; args: -b
; exit: 2
;; In batch mode an uncaught error ends the program with a non-zero status.
> (+ 1 2)
3
> (car 1)
error: bad argument type - 1
FATAL ERROR: uncaught error
> (print 'never-read)
