;; forms: CATCH, THROW, UNWIND-PROTECT and ERRSET, and transfers that pass
;; through clean-up forms and special bindings
> (catch 'a (throw 'a (values 1 2)))
1
2
> (catch 'a (throw 'a))
NIL
> (catch 'a 1 (values 2 3))
2
3
> (catch 'a)
NIL
> (throw 'b 1)
error: no target for THROW
> (catch 'a (throw 'b 1))
error: no target for THROW
> (catch 'a (catch 'b (throw 'a 1)) 2)
1
> (catch 'a (catch 'a (throw 'a 1)) 2)
2
> (catch 'a (list (catch 'b (throw 'a 1)) 2))
1
> (catch)
error: too few arguments
> (throw)
error: too few arguments
> (catch 'a (throw 'a 1 2))
error: too many arguments
;; the tag is evaluated, and compared by identity
> (setq tag (list 'x))
(X)
> (catch tag (throw tag 'same))
SAME
> (catch (list 'x) (throw (list 'x) 'other))
error: no target for THROW
> (catch 'a (mapcar (lambda (x) (if (= x 2) (throw 'a 'thrown) x)) '(1 2 3)))
THROWN
;; UNWIND-PROTECT
> (setq log nil)
NIL
> (catch 'a (unwind-protect (throw 'a 1) (setq log (cons 'x log))))
1
> log
(X)
> (unwind-protect (values 1 2) (values 3 4))
1
2
> (unwind-protect 5)
5
> (unwind-protect)
error: too few arguments
> (catch 'a (unwind-protect (throw 'a (values 1 2)) (values 3 4)))
1
2
;; nested clean-ups run innermost first, each once
> (setq log nil)
NIL
> (catch 'a (unwind-protect (unwind-protect (throw 'a 'v) (setq log (cons 'inner log))) (setq log (cons 'outer log))))
V
> log
(OUTER INNER)
;; RETURN, RETURN-FROM and GO through clean-up forms
> (setq log nil)
NIL
> (block b (unwind-protect (return-from b 'r) (setq log (cons 'ran log))) 'no)
R
> (dolist (x '(1 2 3)) (unwind-protect (if (= x 2) (return x)) (setq log (cons x log))))
2
> log
(2 1 RAN)
> (let ((n 0)) (tagbody (unwind-protect (go out) (setq n 1)) out) n)
1
> (prog ((n 0)) again (unwind-protect (setq n (+ n 1)) (if (< n 3) (go again))) (return n))
3
;; an error unwinds through the clean-up forms
> (setq log nil)
NIL
> (unwind-protect (car 1) (setq log (cons 'cleaned log)))
error: bad argument type - 1
> log
(CLEANED)
;; a transfer started in a clean-up form replaces the interrupted one
> (catch 'a (catch 'b (unwind-protect (throw 'a 1) (throw 'b 2))))
2
> (block b (unwind-protect (return-from b 1) (return-from b 2)))
2
;; special bindings are restored before the clean-up forms run
> (defvar *v* 'global)
*V*
> (defun get-v () *v*)
GET-V
> (setq log nil)
NIL
> (catch 'a (let ((*v* 'outer)) (unwind-protect (let ((*v* 'inner)) (throw 'a (get-v))) (setq log (cons (get-v) log)))))
INNER
> log
(OUTER)
> *v*
GLOBAL
> (defun thrower (x) (let ((*v* x)) (throw 'up (get-v))))
THROWER
> (catch 'up (thrower 'deep))
DEEP
> *v*
GLOBAL
;; ERRSET
> (errset (car 1))
error: bad argument type - 1
NIL
> (errset (car 1) nil)
NIL
> (errset 5)
(5)
> (errset (values 1 2))
(1)
> (errset (car 1) (car 2))
error: bad argument type - 1
NIL
> (errset)
error: too few arguments
> (errset 1 t t)
error: too many arguments
> (errset (let ((*v* 'in-errset)) (car 1)) nil)
NIL
> *v*
GLOBAL
> (errset (errset (car 1) nil))
(NIL)
> (errset (throw 'nowhere 1) nil)
NIL
> (errset (catch 'a (throw 'a 1)))
(1)
> (errset (unwind-protect (car 1) (setq log 'errset-cleanup)) nil)
NIL
> log
ERRSET-CLEANUP
> (errset (error "bad ~A" 1))
error: bad 1
NIL
;; with the break loop enabled, leaving it runs the clean-up forms in the
;; dynamic environment of the UNWIND-PROTECT
> (setq *breakenable* t)
T
> (setq log nil)
NIL
> (unwind-protect (car 1) (setq log 'cleaned))
error: bad argument type - 1
> log
NIL
> (clean-up)
[ back to previous break level ]
> log
CLEANED
> (let ((*v* 'in-break)) (unwind-protect (car 1) (setq log (get-v))))
error: bad argument type - 1
> (get-v)
IN-BREAK
> (top-level)
[ back to top level ]
> (list log *v*)
(IN-BREAK GLOBAL)
;; an ERRSET does not see an error that enters the break loop, but it takes
;; the system error of a refused CONTINUE there
> (errset (car 1))
error: bad argument type - 1
> (continue)
error: this error can't be continued
NIL
> (errset (car 1) nil)
error: bad argument type - 1
> (continue)
NIL
> (setq *breakenable* nil)
NIL
