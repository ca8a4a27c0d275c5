;; numbers: bignums - text in several radixes both ways, exact arithmetic
;; on large operands, the division identity, and the conversion limits
> (defun k (x) (list x (type-of x)))
K
> (list (* 65536 65536) (expt 2 64) (- (expt 2 64)) (expt 7 100))
(4294967296 18446744073709551616 -18446744073709551616 3234476509624757991344647769100216810857203198904625400933895331391691459636928060001)
> (let ((*print-base* 16)) (format nil "~A ~A ~A" (expt 2 64) (- (expt 2 64)) (1- (expt 2 64))))
"10000000000000000 -10000000000000000 FFFFFFFFFFFFFFFF"
> (let ((*print-base* 2)) (format nil "~A" (1+ (expt 2 40))))
"10000000000000000000000000000000000000001"
> (let ((*print-base* 36)) (format nil "~A" (expt 7 100)))
"2Y43CTIL8GHH6Q96JWGEKZYIHZNWOOYLTLKP1SNICQ27USE3OYAJCYP"
> (let ((*print-base* 7)) (format nil "~A" (- (expt 7 30))))
"-1000000000000000000000000000000"
> (let ((*print-base* 3)) (format nil "~A" (1- (expt 3 45))))
"222222222222222222222222222222222222222222222"
;; reading: the value is a FIXNUM when it fits 32 bits
> (mapcar #'k (list 2147483647 -2147483648 2147483648 -2147483649 000000000000000000000000012 -0000000000000000000004294967296))
((2147483647 FIXNUM) (-2147483648 FIXNUM) (2147483648 BIGNUM) (-2147483649 BIGNUM) (12 FIXNUM) (-4294967296 BIGNUM))
> (list #x10000000000000000 #b-10000000000000000000000000000000000000001 #36rZZZZZZZZZZZZZZ #o7777777777777777777777 #3r-1000000000000000000000000000000000000000000000)
(18446744073709551616 -1099511627777 6140942214464815497215 73786976294838206463 -2954312706550833698643)
> (list #xffffffffffffffffffff #x-FfFfFfFfFfFfFfFfFfFf)
(1208925819614629174706175 -1208925819614629174706175)
> (let ((*read-base* 16)) (read (make-string-input-stream "-ABCDEF0123456789abcdef")))
-207698809136909011942886895
;; round trips through the printer and the reader in every radix (tokens of
;; at most 100 characters)
> (defun round-trip (x base) (let ((text (let ((*print-base* base)) (format nil "~A" x)))) (and (= x (let ((*read-base* base)) (read (make-string-input-stream text)))) (= x (read (make-string-input-stream (format nil "#~DR~A" base text)))))))
ROUND-TRIP
> (list (round-trip (expt 3 200) 16) (round-trip (- (expt 7 150)) 36) (round-trip (* (expt 10 60) 12345) 10) (round-trip (1- (expt 2 300)) 32))
(T T T T)
> (let ((ok t) (xs (list 0 1 -1 65535 65536 -65536 2147483647 -2147483648 (expt 2 31) (- (expt 2 64)) (1- (expt 2 64)) (1- (expt 2 98)) (- (expt 3 61))))) (dotimes (base 35) (dolist (x xs) (unless (round-trip x (+ base 2)) (setq ok (list x (+ base 2)))))) ok)
T
;; exact arithmetic on large operands, against independently computed values
> (* (expt 3 200) (expt 7 100))
859122207646748720415212786780258721683540870960267706738947655539422295787680882091181482626114653152637456091641990601474111018521295858424750289461372414431396326232796267104001
> (- (expt 3 200) (expt 7 150))
-5817092933824343165432524003391425550930983774950001751305531427980827625581703601070615132932471665375926311438726742797147248
> (+ (expt 2 300) (- (expt 2 300)) (expt 2 10))
1024
> (truncate (expt 3 200) (+ (expt 2 100) 1))
209532491703986330431325155582500843655638545255539709368519481732
802512919326757349229503371037
> (truncate (- (expt 3 200)) (+ (expt 2 100) 1))
-209532491703986330431325155582500843655638545255539709368519481732
-802512919326757349229503371037
> (truncate (expt 3 200) -65535)
-4053009672325852892939365560933541265418989130287548576708246917511138947147359166771720440
8601
> (truncate (expt 10 40) (1- (expt 2 64)))
542101086242752217033
2098486950404341705
> (truncate (1- (expt 2 128)) (1- (expt 2 64)))
18446744073709551617
0
> (* (1- (expt 2 64)) (1- (expt 2 64)))
340282366920938463426481119284349108225
> (/ (expt 6 50) (expt 4 30))
717897987691852588770249/1024
> (let ((x 1)) (dotimes (i 100) (setq x (* x (+ i 1)))) x)
93326215443944152681699238856266700490715968264381621468592963895217599993229915608941463976156518286253697920827223758251185210916864000000000000000000000000
;; q * d + r = a, |r| < |d| and r has the sign of a, for random operands
> (defun big (n) (let ((x 0)) (dotimes (i n) (setq x (+ (* x 1000000007) (random 1000000007)))) (if (= (random 2) 0) x (- x))))
BIG
> (let ((ok t)) (dotimes (i 300) (let* ((a (big (+ 1 (random 12)))) (d (big (+ 1 (random 8))))) (unless (zerop d) (multiple-value-call (lambda (q r) (unless (and (= a (+ (* q d) r)) (< (abs r) (abs d)) (or (zerop r) (eq (minusp r) (minusp a)))) (setq ok (list a d)))) (truncate a d))))) ok)
T
> (let ((ok t)) (dotimes (i 300) (let* ((a (big (+ 1 (random 12)))) (b (big (+ 1 (random 12))))) (unless (and (= (- (+ a b) b) a) (= (* a b) (* b a)) (= (/ (* a b) b) a) (= (- a a) 0) (= (+ a (- a)) 0)) (setq ok (list a b))))) ok)
T
;; EQL compares values; -2147483648 out of multi-digit arithmetic stays a BIGNUM
> (list (eql (expt 2 40) (expt 2 40)) (eq (expt 2 40) (expt 2 40)) (eql (expt 2 40) (- (expt 2 40))) (eql -2147483648 (+ -2147483649 1)) (= -2147483648 (+ -2147483649 1)))
(T NIL NIL NIL T)
;; limits
> (format nil "~A" (ash 1 3321920))
error: bignum too large to convert to string
> (integer-length (ash 1 3321900))
3321901
> (ash 1 31999985)
error: shift too large
