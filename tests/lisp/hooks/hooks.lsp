;; hooks: *EVALHOOK*, *APPLYHOOK*, EVALHOOK and APPLYHOOK
> (evalhook '(+ 1 2) nil nil)
3
> (evalhook '(values 1 2) nil nil)
1
2
> (evalhook 'x nil nil 5)
error: bad argument type - 5
> (evalhook 'x nil nil nil 1)
error: too many arguments
> (evalhook 'x nil)
error: too few arguments
> (let ((x 7)) (evalhook 'x nil nil))
error: unbound variable - X
;; the environment argument gives the lexical environment
> (defun env-of (form env) env)
ENV-OF
> (setq e (let ((x 7)) (progv '(*evalhook*) (list #'env-of) x)))
((((X . 7))))
> (evalhook 'x nil nil e)
7
> (evalhook '(+ x 1) nil nil e)
8
;; an evaluation hook sees the subforms, not the form itself
> (setq seen nil)
NIL
> (defun record (form env) (setq seen (cons form seen)) (evalhook form #'record nil env))
RECORD
> (evalhook '(+ 1 (* 2 3)) #'record nil)
7
> seen
(3 2 (* 2 3) 1)
;; a hook's values are the values of the form
> (defun answer (form env) (values 'a 'b))
ANSWER
> (evalhook '(list 1) #'answer nil)
(A)
> (progv '(*evalhook*) (list #'answer) (list 1))
A
B
> (evalhook 'z #'answer nil)
error: unbound variable - Z
;; the apply hook gets the function and the evaluated arguments
> (defun show-call (fn args) (list 'call args))
SHOW-CALL
> (evalhook '(+ 1 (* 2 3)) nil #'show-call)
(CALL (1 (CALL (2 3))))
> (evalhook '(if t 1 2) nil #'show-call)
1
> (defun my (x) (* x 10))
MY
> (evalhook '(my 4) nil #'show-call)
(CALL (4))
> (defun pass (fn args) (apply fn args))
PASS
> (evalhook '(my (+ 1 2)) nil #'pass)
30
> (defun vals (fn args) (values 1 2))
VALS
> (evalhook '(my 1) nil #'vals)
1
2
;; the hook variables are bound to NIL while a hook runs
> (defun look (form env) (list *evalhook* *applyhook*))
LOOK
> (evalhook '(car x) #'look #'look)
(NIL NIL)
;; a value of *EVALHOOK* hooks the next evaluations
> (defun count-hook (form env) (setq hooked (+ hooked 1)) (evalhook form nil nil env))
COUNT-HOOK
> (setq hooked 0)
0
> (progv '(*evalhook*) (list #'count-hook) (list 1 2) (list 3))
(3)
> hooked
2
;; the top level clears the hooks when an error returns to it
> (progn (setq *evalhook* #'count-hook) (car 1))
error: bad argument type - 1
> (list *evalhook* *applyhook*)
(NIL NIL)
> hooked
3
;; APPLYHOOK
> (applyhook #'+ '(1 2) nil nil)
3
> (applyhook #'values '(1 2) nil nil)
1
2
> (applyhook (lambda (x) (list x *applyhook*)) '(a) nil 'pass)
(A PASS)
> (applyhook #'+ '(1 2) nil)
error: too few arguments
> (applyhook #'+ '(1 2) nil nil nil)
error: too many arguments
> (applyhook #'+ 5 nil nil)
error: bad argument type - 5
