; args: -b
;; In batch mode errors caught by ERRSET do not end the program.
> (errset (car 1) nil)
NIL
> (exit)
