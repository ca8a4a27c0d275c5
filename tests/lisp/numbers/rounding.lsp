;; numbers: TRUNCATE FLOOR CEILING ROUND (two values), REM, MOD, GCD, LCM
> (defun k (x) (list x (type-of x)))
K
> (defun all4 (n d) (list (multiple-value-call #'list (truncate n d)) (multiple-value-call #'list (floor n d)) (multiple-value-call #'list (ceiling n d)) (multiple-value-call #'list (round n d))))
ALL4
;; fixnums: the four modes for each sign combination, and the round ties
> (all4 7 2)
((3 1) (3 1) (4 -1) (4 -1))
> (all4 -7 2)
((-3 -1) (-4 1) (-3 -1) (-4 1))
> (all4 7 -2)
((-3 1) (-4 -1) (-3 1) (-4 -1))
> (all4 -7 -2)
((3 -1) (3 -1) (4 1) (4 1))
> (all4 6 3)
((2 0) (2 0) (2 0) (2 0))
> (mapcar (lambda (n) (multiple-value-call #'list (round n 2))) '(5 7 -5 -7 1 3 -1 -3))
((2 1) (4 -1) (-2 -1) (-4 1) (0 1) (2 -1) (0 -1) (-2 1))
> (list (multiple-value-call #'list (round 8 3)) (multiple-value-call #'list (round 7 3)) (multiple-value-call #'list (round -8 3)))
((3 -1) (2 1) (-3 1))
> (truncate 7)
7
0
> (floor -7 1)
-7
0
> (all4 -2147483648 -1)
((2147483648 0) (2147483648 0) (2147483648 0) (2147483648 0))
> (all4 -2147483648 2147483647)
((-1 -1) (-2 2147483646) (-1 -1) (-1 -1))
> (all4 2147483647 -2147483648)
((0 2147483647) (-1 -1) (0 2147483647) (-1 -1))
> (all4 1 -2147483648)
((0 1) (-1 -2147483647) (0 1) (0 1))
;; integers beyond the fixnum range: quotient toward zero, remainder with the dividend's sign
> (truncate (- -1 (expt 2 64)) (expt 2 32))
-4294967296
-1
> (all4 (expt 10 30) 7)
((142857142857142857142857142857 1) (142857142857142857142857142857 1) (142857142857142857142857142858 -6) (142857142857142857142857142857 1))
> (all4 (- (expt 10 30)) 7)
((-142857142857142857142857142857 -1) (-142857142857142857142857142858 6) (-142857142857142857142857142857 -1) (-142857142857142857142857142857 -1))
> (all4 (expt 10 30) (- (expt 10 15) 1))
((1000000000000001 1) (1000000000000001 1) (1000000000000002 -999999999999998) (1000000000000001 1))
> (all4 7 (expt 2 40))
((0 7) (0 7) (1 -1099511627769) (0 7))
> (all4 -7 (expt 2 40))
((0 -7) (-1 1099511627769) (0 -7) (0 -7))
> (mapcar #'k (multiple-value-call #'list (truncate (expt 2 40) (expt 2 8))))
((4294967296 BIGNUM) (0 FIXNUM))
> (mapcar #'k (multiple-value-call #'list (round (* 5 (expt 2 39)) (expt 2 40))))
((2 FIXNUM) (549755813888 BIGNUM))
> (mapcar #'k (multiple-value-call #'list (round (* 7 (expt 2 39)) (expt 2 40))))
((4 FIXNUM) (-549755813888 BIGNUM))
;; ratios
> (floor 7/2)
3
1/2
> (round 5/2)
2
1/2
> (round 7/2)
4
-1/2
> (round -5/2)
-2
-1/2
> (all4 -7/2 1)
((-3 -1/2) (-4 1/2) (-3 -1/2) (-4 1/2))
> (all4 7/3 1/2)
((4 1/3) (4 1/3) (5 -1/6) (5 -1/6))
> (all4 -7/3 2/3)
((-3 -1/3) (-4 1/3) (-3 -1/3) (-4 1/3))
> (all4 5 3/2)
((3 1/2) (3 1/2) (4 -1) (3 1/2))
> (all4 (/ (expt 2 40) 3) 1/5)
((1832519379626 2/15) (1832519379626 2/15) (1832519379627 -1/15) (1832519379627 -1/15))
;; floats
> (truncate 2.5)
2
0.5
> (round 2.5)
2
0.5
> (round 3.5)
4
-0.5
> (round -2.5)
-2
-0.5
> (floor -0.5)
-1
0.5
> (ceiling 0.5)
1
-0.5
> (all4 7.5 2)
((3 1.5) (3 1.5) (4 -0.5) (4 -0.5))
> (all4 -7 2.0)
((-3 -1.0) (-4 1.0) (-3 -1.0) (-4 1.0))
> (all4 1 0.3)
((3 0.1) (3 0.1) (4 -0.2) (3 0.1))
> (all4 5/2 0.5)
((5 0.0) (5 0.0) (5 0.0) (5 0.0))
> (mapcar #'k (multiple-value-call #'list (truncate 1.0e20)))
((100000000000000000000 BIGNUM) (0.0 FLONUM))
> (mapcar #'k (multiple-value-call #'list (floor -2147483648.5)))
((-2147483649 BIGNUM) (0.5 FLONUM))
> (mapcar #'k (multiple-value-call #'list (floor 2147483647.5)))
((2147483647 FIXNUM) (0.5 FLONUM))
> (mapcar #'k (multiple-value-call #'list (round 2147483647.5)))
((2147483648 BIGNUM) (-0.5 FLONUM))
;; REM and MOD
> (list (rem 7 2) (rem -7 2) (mod 7 2) (mod -7 2) (mod 7 -2) (mod -7 -2) (rem 7 -2))
(1 -1 1 1 -1 -1 1)
> (list (mod 7/2 1) (mod -7/2 1) (rem -7/2 1) (mod 5.5 2) (mod -5.5 2) (rem (- (expt 2 64)) 10) (mod (- (expt 2 64)) 10))
(1/2 1/2 -1/2 1.5 0.5 -6 4)
> (mod 7)
error: too few arguments
> (rem 7 2 3)
error: too many arguments
;; errors
> (truncate 1 0)
error: illegal zero argument
> (floor (expt 2 40) 0)
error: illegal zero argument
> (round 1/2 0)
error: illegal zero argument
> (mod 1.0 0.0)
error: illegal zero argument
> (ceiling 1.5 0)
error: illegal zero argument
> (truncate #C(1 2))
error: bad argument type - #C(1 2)
> (floor 1 #C(1 2))
error: bad argument type - #C(1 2)
> (round 'a)
error: bad argument type - A
> (mod 1 'b)
error: bad argument type - B
> (truncate)
error: too few arguments
> (floor 1 2 3)
error: too many arguments
> (truncate (/ 1.0 0.5e-308 0.5e-308))
error: bad argument type - inf.0
;; GCD and LCM
> (list (gcd) (gcd 12) (gcd -12) (gcd -12 18) (gcd 12 18 8) (gcd 17 5) (gcd 1 (expt 2 40)))
(0 12 12 6 2 1 1)
> (mapcar #'k (list (gcd (expt 2 40) (expt 6 20)) (gcd (* (expt 3 50) (expt 2 33)) (* (expt 3 48) (expt 2 35))) (gcd (expt 2 31) (expt 2 32))))
((1048576 FIXNUM) (685188528666826087649145847283712 BIGNUM) (2147483648 BIGNUM))
> (gcd (* 1000000007 (expt 10 40)) (* 1000000009 (expt 10 41)))
10000000000000000000000000000000000000000
> (gcd (- (expt 3 100) 1) (- (expt 3 60) 1))
3486784400
> (gcd 0 5)
error: illegal zero argument
> (gcd 5 0)
error: illegal zero argument
> (gcd 1.5)
error: bad argument type - 1.5
> (gcd 2 1/2)
error: bad argument type - 1/2
> (list (lcm 4 6) (lcm 0 5) (lcm 5 0) (lcm -3) (lcm -4 6) (lcm 2 3 4 5) (lcm 4))
(12 0 0 3 12 60 4)
> (lcm (expt 2 40) (expt 3 20))
3833759992447475122176
> (lcm (* 6 (expt 10 20)) (* 4 (expt 10 21)))
12000000000000000000000
> (lcm 0 'a)
error: bad argument type - A
> (lcm)
error: too few arguments
> (lcm 2 1.0)
error: bad argument type - 1.0
