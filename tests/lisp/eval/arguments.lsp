;; Argument conventions shared by the built-ins.
> (car)
error: too few arguments
> (car '(1) '(2))
error: too many arguments
> (member 2 '(1 2) :test #'eql :test-not #'eql)
error: too many arguments
> (let ((a (list 1 2)) (b (list 1 2))) (setf (cdr (cdr a)) a (cdr (cdr b)) b) (equal a b))
error: circular list
> (equal '(1 "ab" 2.5 #c(1 2) 1/2) (list 1 "ab" 2.5 #c(1 2) 1/2))
T
> (list (equal "ab" "AB") (equal #(1) #(1)) (eql 2.0 2.0) (eql 1 1.0) (eql (expt 2 40) (expt 2 40)))
(NIL NIL T NIL T)
;; File names: at most 62 characters; an extension is added where missing.
> (load "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijk")
error: file name too long - "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijk"
> (load "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghij")
NIL
> (load 5)
error: bad argument type - 5
