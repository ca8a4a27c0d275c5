;; numbers: the LOG family, LOGNOT, LOGTEST, LOGBITP, LOGCOUNT, INTEGER-LENGTH
;; and ASH, on integers of any size as infinite two's complement
> (defun k (x) (list x (type-of x)))
K
> (list (logand) (logior) (logxor) (logeqv) (logxor 5) (logand 12) (logior -3))
(-1 0 0 -1 5 12 -3)
> (list (logand -1 255) (logior -256 255) (logand 12 10) (logior 12 10) (logxor 12 10) (logeqv 12 10) (logand 15 6 12))
(255 -1 8 14 6 -7 4)
> (list (logandc1 12 10) (logandc2 12 10) (logorc1 12 10) (logorc2 12 10) (lognand 12 10) (lognor 12 10))
(2 4 -5 -3 -9 -15)
;; beyond the fixnum range, with mixed signs
> (logxor -1 (ash 1 40))
-1099511627777
> (list (logand (- (expt 2 64)) (1- (expt 2 70))) (logior (- (expt 2 64)) 1) (logand -65536 -65536) (logand (expt 2 40) -1))
(1162144876643701751808 -18446744073709551615 -65536 1099511627776)
> (list (logxor (1- (expt 2 64)) (expt 2 63)) (logeqv (expt 2 40) (expt 2 40)) (lognor (expt 2 40) -1) (lognand -1 -1))
(9223372036854775807 -1 0 0)
> (list (logandc1 (expt 2 40) -1) (logandc2 (- (expt 2 50)) (expt 2 50)) (logorc1 -1 (expt 2 40)) (logorc2 0 (- (expt 2 40))))
(-1099511627777 -2251799813685248 1099511627776 1099511627775)
> (logand (- (expt 2 100) 1) (- (expt 3 70)))
454430457511466640416844531751
> (logior (expt 3 70) (- (expt 2 100)))
-454430457511466640416844531751
> (logxor (- (expt 7 40)) (- (expt 5 50)))
83784625997578312559746834031451288
> (mapcar #'k (list (logand (expt 2 40) (expt 2 41)) (logxor (expt 2 40) (expt 2 40) 7) (logand -2147483648 -1) (logior -2147483648 0)))
((0 FIXNUM) (7 FIXNUM) (-2147483648 BIGNUM) (-2147483648 BIGNUM))
> (logand 1 'a)
error: bad argument type - A
> (logior 1.0)
error: bad argument type - 1.0
> (lognand 1)
error: too few arguments
> (lognor 1 2 3)
error: too many arguments
;; LOGTEST and LOGNOT
> (list (logtest 4 3) (logtest 4 6) (logtest -1 (ash 1 50)) (logtest (ash 1 50) (ash 1 51)) (logtest -2 1))
(NIL T T NIL NIL)
> (list (lognot 0) (lognot -1) (lognot -2147483648) (lognot 2147483647) (lognot (ash 1 40)) (lognot (- (ash 1 40))))
(-1 0 2147483647 -2147483648 -1099511627777 1099511627775)
> (k (lognot 2147483647))
(-2147483648 FIXNUM)
> (lognot 1.5)
error: bad argument type - 1.5
> (logtest 1)
error: too few arguments
;; LOGBITP
> (list (logbitp 0 5) (logbitp 1 5) (logbitp 31 -1) (logbitp 40 -1) (logbitp 40 1) (logbitp 40 (ash 1 40)) (logbitp 39 (ash 1 40)))
(T NIL T T NIL T NIL)
> (list (logbitp 16 (- (expt 2 16))) (logbitp 15 (- (expt 2 16))) (logbitp 200 (- (expt 2 40))) (logbitp 40 (- (expt 2 40))) (logbitp 41 (- (expt 2 40))) (logbitp 39 (- (expt 2 40))))
(T NIL T T T NIL)
> (list (logbitp 64 (expt 2 64)) (logbitp 63 (1- (expt 2 64))) (logbitp 64 (1- (expt 2 64))) (logbitp 0 (- 1 (expt 2 64))) (logbitp 1 (- 1 (expt 2 64))))
(T T NIL T NIL)
> (logbitp -1 5)
error: must be non-negative - -1
> (logbitp (expt 2 40) 5)
error: bad argument type - 1099511627776
> (logbitp 1.0 5)
error: bad argument type - 1.0
> (logbitp 1 'a)
error: bad argument type - A
;; LOGCOUNT and INTEGER-LENGTH
> (mapcar #'logcount (list 0 1 255 -1 -256 -2147483648 2147483647 (expt 2 40) (1- (expt 2 64)) (- (expt 2 64)) (- -1 (expt 2 64))))
(0 1 8 0 8 31 31 1 64 64 1)
> (mapcar #'integer-length (list 0 1 255 256 -1 -256 -257 -65536 -65537 (ash 1 40) (1- (ash 1 40)) (- (ash 1 40)) (- -1 (ash 1 40)) -2147483648 2147483647))
(0 1 8 9 0 8 9 16 17 41 40 40 41 31 31)
> (logcount 1/2)
error: bad argument type - 1/2
> (integer-length 'a)
error: bad argument type - A
;; ASH
> (mapcar #'k (list (ash 1 31) (ash 1 30) (ash -1 31) (ash -1 -5) (ash -5 -1) (ash 5 -1) (ash 5 0) (ash -1073741824 1) (ash -2147483648 0)))
((2147483648 BIGNUM) (1073741824 FIXNUM) (-2147483648 BIGNUM) (-1 FIXNUM) (-3 FIXNUM) (2 FIXNUM) (5 FIXNUM) (-2147483648 BIGNUM) (-2147483648 BIGNUM))
> (list (ash 1 64) (ash -3 70) (ash (expt 2 64) -60) (ash (- (expt 2 64)) -64) (ash (- -1 (expt 2 64)) -64) (ash (- (expt 2 48) 1) -80) (ash (- 1 (expt 2 48)) -80))
(18446744073709551616 -3541774862152233910272 16 -1 -2 0 -1)
> (list (ash (- (expt 3 50)) -17) (floor (- (expt 3 50)) (expt 2 17)) (ash (expt 3 50) -17) (ash (- (expt 2 40)) -40) (ash (- (expt 2 40)) -39))
(-5477126981291599951 -5477126981291599951 5477126981291599950 -1 -2)
> (list (ash 7 -100000) (ash -7 -100000) (ash 0 50) (ash (expt 2 40) -2147483648) (ash (- (expt 2 40)) -2147483648))
(0 -1 0 0 -1)
> (= (ash 1 100000) (expt 2 100000))
T
> (ash 1 32000000)
error: shift too large
> (ash 1 2147483647)
error: shift too large
> (ash 1.0 1)
error: bad argument type - 1.0
> (ash 1 1.0)
error: bad argument type - 1.0
> (ash 1 (expt 2 40))
error: bad argument type - 1099511627776
> (ash 1)
error: too few arguments
