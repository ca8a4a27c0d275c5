; raw
; input: (errset (progn (setq *breakenable* t) (car 1)))
; input: (setq *breakenable* nil)
; input: (car 2)
; input: (list 'back)
;; Leaving a break loop by a transfer to an outer ERRSET restores the level
;; of the prompt.
TARVEK version 3.04 CL
Copyright (c) the TARVEK developers
> error: bad argument type - 1
1> NIL
1> error: bad argument type - 2
NIL
> (BACK)
