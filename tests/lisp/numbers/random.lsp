;; numbers: RANDOM and MAKE-RANDOM-STATE (the minimal standard generator)
;; a fresh *RANDOM-STATE* has DATA 1: the first draws are 16807 and 282475249
> *random-state*
#S(RANDOM-STATE DATA 1)
> (random 100000)
16807
> *random-state*
#S(RANDOM-STATE DATA 16807)
> (random 100000)
75249
> *random-state*
#S(RANDOM-STATE DATA 282475249)
> (setq s (make-random-state :data 0))
#S(RANDOM-STATE DATA 0)
> (list (random 1000000000 s) (random 1000000000 s))
(16807 282475249)
> (setq s (make-random-state :data 2147483646))
#S(RANDOM-STATE DATA 2147483646)
> (random 2147483647 s)
2147466840
> s
#S(RANDOM-STATE DATA 2147466840)
;; a copy runs independently of the original
> (setq s (make-random-state))
#S(RANDOM-STATE DATA 282475249)
> (equal (list (random 1000 s) (random 1000 s) (random 1000 s)) (list (random 1000) (random 1000) (random 1000)))
T
> (setq u (make-random-state s))
#S(RANDOM-STATE DATA 1144108930)
> (list (random 1000 u) (random 1000 s))
(272 272)
> (setq w (make-random-state nil))
#S(RANDOM-STATE DATA 1144108930)
> (eql (random 1000 w) (random 1000))
T
> (type-of (make-random-state t))
RANDOM-STATE
;; floats: the low 24 bits of the state scaled to the range
> (setq s (make-random-state :data 1))
#S(RANDOM-STATE DATA 1)
> (random 1.0 s)
0.00100178
> (= (random 1.0 s) (/ (logand 282475249 16777215) 16777216.0))
T
> (let ((ok t)) (dotimes (i 200) (let ((x (random 2.5))) (unless (and (>= x 0.0) (< x 2.5)) (setq ok nil)))) ok)
T
> (let ((ok t)) (dotimes (i 200) (let ((x (random 7))) (unless (and (>= x 0) (< x 7)) (setq ok nil)))) ok)
T
> (random 1)
0
;; a printed state reads back
> (setq s (make-random-state :data 12345))
#S(RANDOM-STATE DATA 12345)
> (setq r (read (make-string-input-stream (format nil "~S" s))))
#S(RANDOM-STATE DATA 12345)
> (list (eq r s) (type-of r))
(NIL RANDOM-STATE)
> (list (random 100000 s) (random 100000 r))
(82415 82415)
> (random 100000 (quote #S(RANDOM-STATE DATA 12345)))
82415
;; errors
> (random 0)
error: range error - 0
> (random -5)
error: range error - -5
> (random 0.0)
error: range error - 0.0
> (random -1.0)
error: range error - -1.0
> (random (expt 2 40))
error: bad argument type - 1099511627776
> (random 1/2)
error: bad argument type - 1/2
> (random 'a)
error: bad argument type - A
> (random 10 'a)
error: bad argument type - A
> (random 10 (make-array 2))
error: bad argument type - #(NIL NIL)
> (random)
error: too few arguments
> (random 10 s 1)
error: too many arguments
> (make-random-state 5)
error: bad argument type - 5
> (make-random-state :data 1.5)
error: bad argument type - 1.5
> (make-random-state :data)
error: too few arguments
> (make-random-state :data 1 2)
error: too many arguments
> (make-random-state nil nil)
error: too many arguments
