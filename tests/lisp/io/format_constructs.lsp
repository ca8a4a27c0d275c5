;; io: FORMAT - conditionals, case conversion, iteration, indirection and
;; argument skipping
;; ~[ selects a clause by index (a parameter or the next argument); ~:; is
;; the default clause
> (format nil "~[zero~;one~:;many~]|~[zero~;one~:;many~]|~[zero~;one~:;many~]" 0 1 5)
"zero|one|many"
> (format nil "~[zero~;one~]|~[zero~;one~]|~1[zero~;one~]|" 2 -1)
"||one|"
> (format nil "~#[none~;one~;two~]" 'a 'b)
"two"
> (format nil "~[a~[b~;c~]d~;e~]|~[a~[b~;c~]d~;e~]" 0 1 1)
"acd|e"
> (format nil "~[a~]" 'x)
error: bad argument type - X
;; ~:[ false ~; true ~]; ~@[ prints its clause with the argument when it is
;; not NIL
> (format nil "~:[no~;yes~] ~:[no~;yes~] ~:[no~;yes~]" t nil 0)
"yes no yes"
> (format nil "~@[x=~A~]|~@[y=~A~]|" 5 nil)
"x=5||"
> (format nil "~:[no~]" t)
error: missing 'true' clause - "no~]"
> (format nil "~:[no~]|" nil)
"no|"
;; the closing directives end the output at the top level
> (format nil "a~]b")
"a"
> (format nil "a~;b ~)c ~}d")
"a"
;; ~( converts the case of its text
> (format nil "~(HELLO World~)|~:(hello woRLD-foo2bar~)|~@(  hELLO World~)|~:@(hello~)")
"hello world|Hello World-Foo2Bar|  Hello world|HELLO"
> (format nil "~(~A ~S~) ~A" 'abc "DeF" 'ghi)
"abc \"def\" GHI"
> (format nil "~:@(a~(BC~)d~)")
"ABCD"
;; ~{ iterates: over a list, the remaining arguments, sublists; n limits the
;; passes; ~:} runs the body at least once; an empty body is an argument
> (format nil "~{~A~}|~{~A, ~}|~2{~A~}|~0{~A~}|~{x~}|~{x~:}" '(1 2 3) '(a b) '(1 2 3) '(1 2) nil nil)
"123|A, B, |12|||x"
> (format nil "~:{~A~A~}|~:{x~:}|~:{x~}" '((1 2) (3 4)) nil nil)
"1234|x|"
> (format nil "~@{~A~}" 1 2 3)
"123"
> (format nil "~:@{~A~A|~}" '(1 2) '(3 4))
"12|34|"
> (format nil "~1@{~A~}|~A" 1 2)
"1|2"
> (format nil "~3{x~}|~2@{y~}" '(1) 1)
"xxx|yy"
> (format nil "~{~}|~@{~}" "~A." '(1 2) "<~A>" 3 4)
"1.2.|<3><4>"
> (format nil "~{~{~A~}|~}" '((1 2) (3)))
"12|3|"
> (format nil "~{~A~*~}|~{~A~:*~A~*~}" '(1 2 3 4) '(1 2))
"13|11"
> (format nil "~{~A~}" 5)
error: bad argument type - 5
> (format nil "~{~}" 5 '(1))
error: bad argument type - 5
> (format nil "~:{~A~}" '(1))
error: bad argument type - 1
> (format nil "~{~A~}" '(1 . 2))
"1"
> (let ((l (list 1 2))) (setf (cdr (cdr l)) l) (format nil "~{~A~}" l))
error: argument stack overflow
;; ~? formats a string argument: on a fresh list, or with "@" on the
;; current arguments
> (format nil "~? ~A" "<~A ~A>" '(1 2) 3)
"<1 2> 3"
> (format nil "~@? ~A" "<~A ~A>" 1 2 3)
"<1 2> 3"
> (format nil "~?" 5 nil)
error: bad argument type - 5
> (format nil "~?" "x" 5)
error: bad argument type - 5
> (format nil "~?" "~A ~A" '(1))
error: too few arguments
;; ~* moves over the arguments of the list current when its text began
> (format nil "~A ~* ~A|~A ~:*~A|~A ~A ~2:*~A" 1 2 3 4 5 6)
"1  3|4 4|5 6 5"
> (format nil "~A ~@*~A ~2@*~A|" 1 2 3)
"1 1 3|"
> (format nil "~2*~A" 1 2 3)
"3"
> (format nil "~2@*|" 1 2)
"|"
> (format nil "~3*" 1 2)
error: too few arguments
> (format nil "~:*")
error: too few arguments
> (format nil "~A~2:*" 1)
error: too few arguments
> (format nil "~3@*" 1 2)
error: too few arguments
> (format nil "~A~@?" 1 "~:*~A" 2)
error: too few arguments
> (format nil "~1,2*" 1)
error: too many prefix parameters in format - "~1,2*"
;; directives that print call Lisp code (print functions), which may
;; collect and format in their turn
> (defun print-pt (p s d) (format s "<pt ~A>" (pt-x p)))
PRINT-PT
> (defstruct (pt (:print-function print-pt)) x)
PT
> (format nil "~A and ~A ~:[-~;+~]" (make-pt :x 1) (make-pt :x 2) t)
"<pt 1> and <pt 2> +"
> (defun print-pt-gc (p s d) (gc) (format s "[~A]" (pt-x p)))
PRINT-PT-GC
> (defstruct (gpt (:print-function print-pt-gc)) x)
GPT
> (format nil "~A~{ ~A~}|~:@(~A~)" (make-gpt :x 1) (list (make-gpt :x 2) 'b) (make-gpt :x 'c))
"[1] [2] B|[C]"
;; the collector's hook formats while a FORMAT is printing
> (progn (setq hooked nil) (defun hook (total free) (setq hooked (format nil "~:[~;ok~]" (> total free)))) t)
T
> (progn (setq *gc-hook* #'hook) (format nil "~A ~A" (make-gpt :x 4) 'end))
"[4] END"
> (progn (setq *gc-hook* nil) hooked)
"ok"
