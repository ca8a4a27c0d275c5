;; End of input in a break loop cleans up; at the top level it ends the program.
> (setq *breakenable* t)
T
> (car 1)
error: bad argument type - 1
