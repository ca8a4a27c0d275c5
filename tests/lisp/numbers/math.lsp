;; numbers: EXPT, EXP, LOG, SQRT, the trigonometric functions, PHASE,
;; COMPLEX, CONJUGATE, REALPART, IMAGPART and RATIONAL
> (defun k (x) (list x (type-of x)))
K
> (defun near (x y) (< (abs (- x y)) 1e-12))
NEAR
;; EXPT with integer powers is exact for rational bases
> (mapcar #'k (list (expt 2 10) (expt 2 -2) (expt 2 40) (expt 2/3 2) (expt -2 31) (expt -2 -31) (expt 2 31) (expt 0 5) (expt 1 -5)))
((1024 FIXNUM) (1/4 RATIO) (1099511627776 BIGNUM) (4/9 RATIO) (-2147483648 FIXNUM) (-1/2147483648 RATIO) (2147483648 BIGNUM) (0 FIXNUM) (1 FIXNUM))
> (mapcar #'k (list (expt 2.0 -1) (expt 2.5 2) (expt 0 0) (expt 0.0 0) (expt #C(1 1) 0) (expt #C(1.0 1.0) 0) (expt 1/2 0) (expt 5 0.0)))
((0.5 FLONUM) (6.25 FLONUM) (1 FIXNUM) (1.0 FLONUM) (1 FIXNUM) (#C(1.0 0.0) COMPLEX) (1 FIXNUM) (1.0 FLONUM))
> (list (expt -3 3) (expt -1 1000001) (expt 10 -3) (expt -2/3 3) (expt 3 100))
(-27 -1 1/1000 -8/27 515377520732011331036461129765621272702107522001)
> (expt (expt 2 40) 3)
1329227995784915872903807060280344576
> (expt 1/2 -70)
1180591620717411303424
> (expt (- (expt 2 31)) 2)
4611686018427387904
> (k (expt 1.5 (expt 2 40)))
(inf.0 FLONUM)
> (k (expt 0 (expt 2 40)))
(0 FIXNUM)
;; real and complex powers
> (mapcar #'k (list (expt 4 1/2) (expt 2 0.5) (expt 0 1/2) (expt 4 -1/2) (expt 8.0 1/3)))
((2.0 FLONUM) (1.41421 FLONUM) (0.0 FLONUM) (0.5 FLONUM) (2.0 FLONUM))
> (k (expt -8 1/3))
(#C(1.0 1.73205) COMPLEX)
> (let ((z (expt -8 1/3))) (list (near (realpart z) 1.0) (near (imagpart z) (sqrt 3))))
(T T)
> (let ((z (expt #C(0 1) 2))) (list (type-of (realpart z)) (near (realpart z) -1.0) (near (imagpart z) 0.0)))
(FLONUM T T)
> (expt #C(0 0) #C(1 1))
#C(0.0 0.0)
> (expt 0 -1)
error: illegal zero argument
> (expt 0 0.0)
error: illegal zero argument
> (expt 0.0 -2)
error: illegal zero argument
> (expt 'a 2)
error: bad argument type - A
> (expt 2 'b)
error: bad argument type - B
> (expt 2)
error: too few arguments
;; EXP, LOG, SQRT
> (list (exp 0) (near (exp 1) 2.718281828459045) (log 1) (log 8 2) (log 100 10.0) (sqrt 4) (sqrt 2.25) (sqrt 1/4))
(1.0 T 0.0 3.0 2.0 2.0 1.5 0.5)
> (mapcar #'k (list (sqrt -4) (log -1) (sqrt #C(-4 0)) (sqrt #C(0 2)) (sqrt #C(0.0 -2.0)) (sqrt #C(0 0.0))))
((#C(0.0 2.0) COMPLEX) (#C(0.0 3.14159) COMPLEX) (#C(0.0 2.0) COMPLEX) (#C(1.0 1.0) COMPLEX) (#C(1.0 -1.0) COMPLEX) (#C(0.0 0.0) COMPLEX))
> (let ((z (exp #C(0 3.141592653589793)))) (list (near (realpart z) -1.0) (near (imagpart z) 0.0)))
(T T)
> (let ((z (log #C(0 1)))) (list (near (realpart z) 0.0) (near (imagpart z) (/ pi 2))))
(T T)
> (let ((z (log -8 2))) (list (near (realpart z) 3.0) (near (imagpart z) (/ pi (log 2)))))
(T T)
> (list (near (log 1/3) (- (log 3))) (near (log 1000 10) 3.0) (near (log 1/8 2) -3.0))
(T T T)
;; integers and ratios beyond the double range still have finite logarithms and roots
> (list (< (abs (- (log (expt 2 2000)) (* 2000 (log 2)))) 1e-9) (< (abs (+ (log (/ 1 (expt 3 1000))) (* 1000 (log 3)))) 1e-9))
(T T)
> (list (near (log (expt 2 2000) (expt 2 1000)) 2.0) (near (realpart (log (- (expt 2 2000)))) (log (expt 2 2000))))
(T T)
> (list (= (sqrt (expt 2 2000)) (expt 2.0 1000)) (= (sqrt (expt 2 2001)) (* (sqrt 2) (expt 2.0 1000))) (= (imagpart (sqrt (- (expt 4 600)))) (expt 2.0 600)))
(T T T)
> (log 0)
error: illegal zero argument
> (log 0.0)
error: illegal zero argument
> (log 8 1)
error: logarith to a unit base
> (log -8 1)
error: complex division by zero
> (log 'a)
error: bad argument type(s)
> (log 2 'b)
error: bad argument type(s)
> (log)
error: too few arguments
> (sqrt 'a)
error: bad argument type - A
> (exp "1")
error: bad argument type - "1"
;; trigonometric functions, real and complex
> (list (sin 0) (cos 0) (tan 0) (near (sin (/ pi 2)) 1.0) (near (cos pi) -1.0) (near (tan (/ pi 4)) 1.0))
(0.0 1.0 0.0 T T T)
> (list (asin 0) (acos 1) (near (asin 1) (/ pi 2)) (near (acos -1) pi) (atan 0) (near (atan 1) (/ pi 4)))
(0.0 0.0 T T 0.0 T)
> (list (near (atan 1 1) (/ pi 4)) (near (atan (expt 2 40) (expt 2 40)) (/ pi 4)) (near (atan -1 0) (- (/ pi 2))) (near (atan 0 -1) pi))
(T T T T)
> (let ((z (sin #C(1 1)))) (list (near (realpart z) 1.2984575814159773) (near (imagpart z) 0.6349639147847361)))
(T T)
> (let ((z (cos #C(1 1)))) (list (near (realpart z) 0.8337300251311491) (near (imagpart z) -0.9888977057628651)))
(T T)
> (let ((z (tan #C(1 1)))) (list (near (realpart z) 0.2717525853195117) (near (imagpart z) 1.0839233273386946)))
(T T)
> (k (asin 2))
(#C(1.5708 -1.31696) COMPLEX)
> (let ((z (asin 2))) (list (near (realpart z) (/ pi 2)) (near (imagpart z) -1.3169578969248166)))
(T T)
> (let ((z (acos 2))) (list (near (realpart z) 0.0) (near (imagpart z) 1.3169578969248166)))
(T T)
> (let ((z (asin #C(1 1)))) (list (near (realpart z) 0.6662394324925153) (near (imagpart z) 1.0612750619050357)))
(T T)
> (let ((z (atan #C(1 1)))) (list (near (realpart z) 1.0172219678978514) (near (imagpart z) 0.4023594781085251)))
(T T)
> (let ((z (atan #C(1 1) #C(1 1)))) (list (near (realpart z) (/ pi 4)) (near (imagpart z) 0.0)))
(T T)
> (list (atan #C(2 0) 0) (atan #C(-2 1) 0) (atan #C(0 0) 0))
(1.5708 #C(-1.5708 0.0) 0.0)
> (atan #C(0 1))
error: illegal zero argument
> (tan #C(1.5707963267948966 0))
error: illegal zero argument
> (sin 'a)
error: bad argument type - A
> (atan 1 'b)
error: bad argument type - B
;; PHASE
> (list (phase 1) (near (phase -1) pi) (near (phase #C(0 1)) (/ pi 2)) (near (phase #C(0 -1)) (- (/ pi 2))) (phase 0) (phase #C(0 0.0)) (near (phase #C(1 1)) (/ pi 4)))
(0.0 T T T 0.0 0.0 T)
> (phase 'a)
error: bad argument type - A
;; COMPLEX, CONJUGATE, REALPART, IMAGPART
> (mapcar #'k (list (complex 1) (complex 1.0) (complex 1 0) (complex 1 0.0) (complex 1/2 2) (complex 1.5 2) (complex 0 1)))
((1 FIXNUM) (#C(1.0 0.0) COMPLEX) (1 FIXNUM) (#C(1.0 0.0) COMPLEX) (#C(1/2 2) COMPLEX) (#C(1.5 2.0) COMPLEX) (#C(0 1) COMPLEX))
> (list (conjugate #C(1 2)) (conjugate #C(1.0 -2.0)) (conjugate 5) (conjugate 1/2))
(#C(1 -2) #C(1.0 2.0) 5 1/2)
> (list (realpart #C(1 2)) (imagpart #C(1 2)) (realpart 1.5) (imagpart 1.5) (imagpart 3) (imagpart 1/2) (realpart (expt 2 40)))
(1 2 1.5 0.0 0 0 1099511627776)
> (complex #C(1 2))
error: not a number - #C(1 2)
> (complex 'a)
error: not a number - A
> (complex 1 #C(1 2))
error: not a number - #C(1 2)
> (complex 'a 1)
error: not a number - A
> (conjugate 'a)
error: bad argument type - A
> (realpart 'a)
error: bad argument type - A
> (imagpart "x")
error: bad argument type - "x"
;; RATIONAL: the exact value of a float
> (mapcar #'k (list (rational 0.5) (rational 3.0) (rational -0.75) (rational 1.0e20) (rational 0.0) (rational 1/3) (rational (expt 2 40))))
((1/2 RATIO) (3 FIXNUM) (-3/4 RATIO) (100000000000000000000 BIGNUM) (0 FIXNUM) (1/3 RATIO) (1099511627776 BIGNUM))
> (rational 0.1)
3602879701896397/36028797018963968
> (rational 1.0e-310)
20240225330731/202402253307310618352495346718917307049556649764142118356901358027430339567995346891960383701437124495187077864316811911389808737385793476867013399940738509921517424276566361364466907742093216341239767678472745068562007483424692698618103355649159556340810056512358769552333414615230502532186327508646006263307707741093494784
> (rational (/ 1.0 0.5e-308 0.5e-308))
error: bad argument type - inf.0
> (rational #C(1 2))
error: bad argument type - #C(1 2)
> (rational 'a)
error: bad argument type - A
