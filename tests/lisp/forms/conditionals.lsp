;; forms: COND, CASE, WHEN, UNLESS, IF, AND, OR and how each passes on
;; multiple values (every value of a result is printed on its own line).
> (cond)
NIL
> (cond (nil 1))
NIL
> (cond (5))
5
> (cond ((values 1 2)))
1
> (cond (t (values 1 2)))
1
2
> (cond (nil 1) ((+ 1 1) 'a 'b) (t 'c))
B
> (cond (nil 1) (nil))
NIL
> (cond nil)
error: bad cond clause - NIL
> (cond (nil 1) 5)
error: bad cond clause - 5
;; a taken clause with no forms gives the test's primary value only
> (cond ((values nil 2) 1) ((values 3 4)))
3
;; CASE: list key parts, atoms, NIL, T only as the last clause
> (case 3 ((1 2) 'a) ((3 4) 'b))
B
> (case 'x (x 1))
1
> (case nil (nil 'a))
A
> (case nil ((nil) 'a))
A
> (case 7 (t 'a) (7 'b))
B
> (case 7 (1 'a) (t 'b))
B
> (case 't (t 'a) (7 'b))
A
> (case 'otherwise (otherwise 1))
1
> (case 5 (otherwise 1))
NIL
> (case 5)
NIL
> (case 2.5 ((1 2.5) 'flo))
FLO
> (case #\a ((#\b #\a) 'ch))
CH
> (case 3 ((1 2) 'a) (3))
NIL
> (case 3 (3 (values 1 2)))
1
2
> (case 3 (1 'a) 5)
error: bad case clause - 5
> (case)
error: too few arguments
;; the key form is evaluated once
> (setq n 0)
0
> (case (setq n (+ n 1)) (0 'zero) (1 'one) (2 'two))
ONE
> n
1
;; WHEN and UNLESS
> (when 1)
NIL
> (when nil 1)
NIL
> (when 1 2 (values 3 4))
3
4
> (unless nil 1 (values 5 6))
5
6
> (unless 1 2)
NIL
> (unless nil)
NIL
> (when)
error: too few arguments
> (unless)
error: too few arguments
;; IF
> (if 1)
error: too few arguments
> (if 1 2 3 4)
error: too many arguments
> (if nil 1)
NIL
> (if nil 1 2)
2
> (if t (values 1 2) 3)
1
2
> (if nil 1 (values 3 4))
3
4
;; AND and OR
> (and)
T
> (or)
NIL
> (and 1 (values 2 3))
2
3
> (and (values nil 2) 3)
NIL
> (and 1 nil (setq n 99))
NIL
> n
1
> (or (values 1 2) 3)
1
> (or nil (values 1 2))
1
2
> (or nil nil)
NIL
> (or 1 (setq n 99))
1
> n
1
