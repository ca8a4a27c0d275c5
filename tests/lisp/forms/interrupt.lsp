;; forms: loops drive the periodic check, so a break key stops them even when
;; their bodies evaluate nothing (SIGINT is Ctrl+C, SIGQUIT Ctrl+B; the
;; signal is sent before the loop starts and taken at its next check)
> (progn (system "kill -INT $PPID") (loop))

[ back to top level ]
> (progn (system "kill -INT $PPID") (tagbody a (go a)))

[ back to top level ]
> (progn (system "kill -INT $PPID") (prog () a (go a)))

[ back to top level ]
> (progn (system "kill -INT $PPID") (do () (nil)))

[ back to top level ]
> (defvar *in-loop* 'outside)
*IN-LOOP*
> (setq log nil)
NIL
> (progn (system "kill -QUIT $PPID") (let ((*in-loop* 'inside)) (unwind-protect (loop) (setq log 'cleaned))))

break: **BREAK**
if continued: return from BREAK
> *in-loop*
INSIDE
> (top-level)
[ back to top level ]
> (list *in-loop* log)
(OUTSIDE CLEANED)
