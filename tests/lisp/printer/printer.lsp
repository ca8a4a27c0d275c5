;; The printer: escapes, characters, strings, symbols and case, numbers.
> (prin1 "a\"b")
"a\"b"
"a\"b"
> (princ "a\"b")
a"b
"a\"b"
> (prin1 (string (int-char 7)))
"\007"
"\007"
> (prin1 (list #\a #\Space (int-char 1) (int-char 255) (int-char 127)))
(#\a #\Space #\C-A #\M-Rubout #\Rubout)
(#\a #\Space #\C-A #\M-Rubout #\Rubout)
> (list '|abc| '|a b| '|12| '|#A| '|A:B| '|.5| '|a:b|)
(|abc| |a b| \12 \#A A\:B \.5 |a:b|)
> (princ '|a b|)
a b
|a b|
> (setq *print-case* :downcase)
:downcase
> 'foo-bar
foo-bar
> (setq *print-case* :capitalize)
:Capitalize
> '(foo-bar x1y 2abc)
(Foo-Bar X1Y 2Abc)
> (setq *print-case* :upcase)
:UPCASE
> (list (make-symbol "G1") (gensym 5) (gensym))
(#:G1 #:G5 #:G6)
> (princ (make-symbol "G1"))
G1
#:G1
> (setq *print-base* 16)
10
> (list 255 -255 (* 65536 65536))
(FF -FF 100000000)
> (setq *print-base* nil)
NIL
> (list 1.0 0.5 1e20 100.0 -2.5)
(1.0 0.5 1e+20 100.0 -2.5)
> (setq *float-format* "%.3f")
"%.3f"
> 1.0
1.000
> (setq *float-format* "%d %s")
"%d %s"
> 1.0
1.0
> (setq *float-format* nil)
NIL
;; Length and level limits.
> (setq *print-length* 2)
2
> '(1 2 3)
(1 2 ... )
> #(1 2 3)
#(1 2 ... )
> (setq *print-length* nil *print-level* 1)
1
> '((1) 2)
(# 2)
> (setq *print-level* nil)
NIL
;; Fresh lines, newlines, sizes.
> (progn (terpri) (fresh-line))

NIL
> (progn (princ "x") (fresh-line))
x
T
> (print 'a)
A
A
> (list (flatsize "ab") (flatc "ab") (flatsize 'abc) (flatc '(1 "x")))
(4 2 3 5)
> (pprint '(a b c))
(A B C)
> (pprint '(defun some-function (argument-one argument-two) (list argument-one argument-two)))
(DEFUN SOME-FUNCTION
       (ARGUMENT-ONE ARGUMENT-TWO)
       (LIST ARGUMENT-ONE ARGUMENT-TWO))
> (list (find-package "USER") 1/3 #c(1.5 2.5) (find-package "KEYWORD"))
(#<Package USER> 1/3 #C(1.5 2.5) #<Package KEYWORD>)
