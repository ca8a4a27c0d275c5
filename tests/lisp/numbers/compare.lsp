;; numbers: comparisons, MIN and MAX, the tests of one number, ABS, FLOAT,
;; NUMERATOR, DENOMINATOR and the number predicates
> (defun k (x) (list x (type-of x)))
K
;; < <= > >= = /= across kinds
> (list (< 1 2) (< 2 1) (< 1 2 3) (< 1 2 2) (<= 1 2 2) (> 3 2 1) (>= 3 3 1) (> 1 1))
(T NIL T NIL T T T NIL)
> (list (< 1 1.5) (< 1/2 0.5) (<= 1/2 0.5) (< 1/3 1/2) (> (expt 2 40) 2147483647) (< (- (expt 2 40)) -2147483648))
(T NIL T T T T)
> (list (< (expt 2 40) (expt 2 41)) (> (- (expt 2 40)) (- (expt 2 41))) (< 1/2 (expt 2 40)) (> 1.0e300 (expt 2 64)))
(T T T T)
> (list (= 1 1.0) (= 1/2 0.5) (= 2 4/2) (= (expt 2 64) (expt 2 64)) (= 1 2) (= #C(1 2) #C(1 2)) (= #C(1 2) #C(1.0 2.0)))
(T T T T NIL T T)
> (list (= 1 #C(1 0.0)) (= 1 #C(1.0 0.0)) (= 0.0 -0.0) (= -2147483648 (+ -2147483649 1)))
(T T T T)
> (list (/= 1 2 3) (/= 1 2 1) (/= 1 1.0) (/= #C(1 2) #C(1 3)) (/= 1))
(T NIL NIL T T)
> (list (< 1) (= #C(1 2)) (/= 1/2))
(T T T)
> (> 'a)
error: bad argument type - A
> (<)
error: too few arguments
> (< 'a 1)
error: bad argument type - A
> (< 1 'a)
error: bad argument type - A
> (< 2 1 'a)
NIL
> (< 1 #C(1 2))
error: bad argument type - #C(1 2)
> (> #C(1 2) 1)
error: bad argument type - #C(1 2)
> (= 1 'a)
error: bad argument type - A
;; unordered floats compare as "greater"
> (let ((nan (- (/ 1.0 0.5e-308 0.5e-308) (/ 1.0 0.5e-308 0.5e-308)))) (list (= nan nan) (< nan 1.0) (> nan 1.0)))
(NIL NIL T)
;; MIN and MAX return an argument node; ties keep the earlier; no contagion
> (k (min 3 1.0 1))
(1.0 FLONUM)
> (k (max 1 2.0))
(2.0 FLONUM)
> (k (max 2 1.0))
(2 FIXNUM)
> (k (min 1/2 1/3 (expt 2 40)))
(1/3 RATIO)
> (k (max (- (expt 2 40)) 5))
(5 FIXNUM)
> (k (min #C(1 2)))
(#C(1 2) COMPLEX)
> (max)
error: too few arguments
> (max 'a)
error: bad argument type - A
> (max 1 'a)
error: bad argument type - A
> (min 1 #C(1 2))
error: bad argument type - #C(1 2)
> (let ((b (expt 2 40))) (eq (max 1 b 2) b))
T
;; tests of one number
> (mapcar #'zerop (list 0 0.0 -0.0 1/2 #C(0.0 0.0) #C(0 1) (expt 2 40)))
(T T T NIL T NIL NIL)
> (mapcar #'plusp (list 1 0 -1 0.0 0.5 1/2 -1/2 (expt 2 40) (- (expt 2 40)) #C(1 1)))
(T NIL NIL NIL T T NIL T NIL NIL)
> (mapcar #'minusp (list 1 0 -1 -0.0 -0.5 -1/2 (- (expt 2 40)) #C(-1 -1)))
(NIL NIL T NIL T T T NIL)
> (mapcar #'evenp (list 0 1 -2 2.0 1/2 (* 65536 65536 2) (1+ (expt 2 40)) #C(2 2)))
(T NIL T NIL NIL T NIL NIL)
> (mapcar #'oddp (list 0 1 -3 1.0 1/2 (1+ (expt 2 40)) (expt 2 40)))
(NIL T T NIL NIL T NIL)
> (zerop 'a)
error: bad argument type - A
> (evenp "2")
error: bad argument type - "2"
> (plusp)
error: too few arguments
> (minusp 1 2)
error: too many arguments
;; ABS
> (mapcar #'k (list (abs -5) (abs 5) (abs -5/3) (abs -2.5) (abs (- (expt 2 40))) (abs #C(3 4)) (abs #C(-3.0 4.0))))
((5 FIXNUM) (5 FIXNUM) (5/3 RATIO) (2.5 FLONUM) (1099511627776 BIGNUM) (5.0 FLONUM) (5.0 FLONUM))
> (k (abs -2147483648))
(2147483648 BIGNUM)
> (k (abs -0.0))
(-0.0 FLONUM)
> (abs 'a)
error: bad argument type - A
;; FLOAT
> (mapcar #'k (list (float 1) (float 1/2) (float 1.5) (float (expt 2 64)) (float 1 2.0)))
((1.0 FLONUM) (0.5 FLONUM) (1.5 FLONUM) (1.84467e+19 FLONUM) (1.0 FLONUM))
> (float (expt 2 1100))
inf.0
> (float (- (expt 2 1100)))
-inf.0
> (float (/ (expt 10 400) (1+ (expt 10 399))))
10.0
> (float 1 2)
error: bad argument type - 2
> (float #C(1 2))
error: not a number - #C(1 2)
> (float 'a)
error: not a number - A
;; NUMERATOR and DENOMINATOR
> (list (numerator 5) (denominator 5) (numerator -3/4) (denominator -3/4))
(5 1 -3 4)
> (k (numerator (/ (expt 2 40) 3)))
(1099511627776 BIGNUM)
> (numerator 2147483648)
error: bad argument type - 2147483648
> (denominator 0.5)
error: bad argument type - 0.5
;; the number predicates
> (mapcar #'numberp (list 1 1.0 (expt 2 40) 1/2 #C(1 2) 'a nil "1"))
(T T T T T NIL NIL NIL)
> (mapcar #'integerp (list 1 1.0 (expt 2 40) 1/2 #C(1 2) 'a))
(T NIL T NIL NIL NIL)
> (mapcar #'rationalp (list 1 1.0 (expt 2 40) 1/2 #C(1 2) 'a))
(T NIL T T NIL NIL)
> (mapcar #'floatp (list 1 1.0 (expt 2 40) 1/2 #C(1.0 2.0) 'a))
(NIL T NIL NIL NIL NIL)
> (mapcar #'complexp (list 1 1.0 (expt 2 40) 1/2 #C(1 2) #C(1.0 0.0) 'a))
(NIL NIL NIL NIL T T NIL)
> (numberp)
error: too few arguments
> (numberp 1 2)
error: too many arguments
