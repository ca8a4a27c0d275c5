;; Number syntax in the reader.
> (list 12 12. 1.5 .5 -.5 1e3 1.E3 +7 -0)
(12 12 1.5 0.5 -0.5 1000.0 1000.0 7 0)
> (list (type-of 12) (type-of 1.5) (type-of 1/2) (type-of 4/2))
(FIXNUM FLONUM RATIO FIXNUM)
> 1/2
1/2
> -6/4
-3/2
> 1/0
error: invalid rational number - "1/0"
> (list (symbolp '1e) (symbolp '1.2.3) (symbolp '+) (symbolp '-) (symbolp '1+))
(T T T T T)
> .
error: unbound variable - .
> -2147483648
-2147483648
> (type-of -2147483648)
FIXNUM
> (type-of 2147483648)
BIGNUM
> 123456789012345678901234567890
123456789012345678901234567890
> (setq *read-base* 16)
16
> (list ff 1f/2 1.5 10)
(255 31/2 1.5 16)
> (setq *read-base* nil)
NIL
;; Radix syntax.
> (list #x1F #b-101 #o777 #36rZZ #x+10 #d99)
(31 -5 511 1295 16 99)
> #1r0
error: bad radix specifier
> #37r0
error: bad radix specifier
> #x1/0
error: invalid ratio
> #x/1
error: unrecognized number
> #xg
error: unrecognized number
> #c(1 2)
#C(1 2)
> #c(1 0)
1
> #c(1)
error: bad complex number specification - (1)
;; An integer literal longer than a symbol name may be reads in full.
> (- 123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345 123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012344)
1
