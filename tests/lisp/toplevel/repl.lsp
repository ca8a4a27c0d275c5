;; The read-eval-print loop: values, history variables, prompts.
> (values 1 2)
1
2
> (values)
> 'a
A
> (list + *)
((QUOTE A) A)
> 1
1
> (list * ** ***)
(1 ((QUOTE A) A) A)
> (list - +)
((LIST - +) (LIST * ** ***))
> (in-package "TARVEK")
#<Package TARVEK>
> (+ 1 1)
2
> (in-package "USER")
#<Package USER>
> (progn (princ "partial") 5)
partial
5
;; Several forms on one line: the prompt of each later form is followed by a
;; fresh line, since no new line was read.
> 1 2 3
1

2

3
