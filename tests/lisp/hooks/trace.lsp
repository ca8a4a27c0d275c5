;; hooks: TRACE, UNTRACE and the trace lines
> (defun f (x) x)
F
> (defun g (x) (list (f x) (f (+ x 1))))
G
> (trace f)
(F)
> (f 1)
Entering: F, Argument list: (1)
Exiting: F, Value: 1
1
> (trace g)
(G F)
> (g 5)
Entering: G, Argument list: (5)
 Entering: F, Argument list: (5)
 Exiting: F, Value: 5
 Entering: F, Argument list: (6)
 Exiting: F, Value: 6
Exiting: G, Value: (5 6)
(5 6)
> (defun none () (values))
NONE
> (defun two (a b) (values a b))
TWO
> (trace none two)
(TWO NONE G F)
> (none)
Entering: NONE, Argument list: ()
Exiting: NONE, No values. 
> (two "s" #\c)
Entering: TWO, Argument list: ("s" #\c)
Exiting: TWO, Values: "s" #\c
"s"
#\c
> (trace f g f)
(TWO NONE G F)
> (untrace g none)
(TWO F)
> (untrace nosuch)
(TWO F)
> (g 1)
Entering: F, Argument list: (1)
Exiting: F, Value: 1
Entering: F, Argument list: (2)
Exiting: F, Value: 2
(1 2)
> (untrace)
NIL
> *tracelist*
NIL
> (f 1)
1
> (trace 5)
error: bad argument type - 5
> (untrace "f")
error: bad argument type - "f"
> (trace)
NIL
;; built-ins are traced, special forms are not
> (trace car if)
(IF CAR)
> (if t (car '(1 2)))
Entering: CAR, Argument list: ((1 2))
Exiting: CAR, Value: 1
1
> (untrace)
NIL
;; a traced call left by a non-local exit prints no exit line
> (defun leave (x) (throw 'out x))
LEAVE
> (trace leave f)
(F LEAVE)
> (catch 'out (leave 1))
Entering: LEAVE, Argument list: (1)
1
> (f 2)
 Entering: F, Argument list: (2)
 Exiting: F, Value: 2
2
;; the top level restarts the depth
> (car 1)
error: bad argument type - 1
> (f 3)
Entering: F, Argument list: (3)
Exiting: F, Value: 3
3
> (untrace)
NIL
