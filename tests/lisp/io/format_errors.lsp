;; io: FORMAT - the errors of bad control strings, and the output written
;; before an error
> (format nil "abc~")
error: expecting a format directive
> (format nil "~5")
error: expecting a format directive
> (format nil "~'")
error: expecting a format directive
> (format nil "~:@")
error: expecting a format directive
;; there is no ~C, ~P, ~^, ~<, ~$, and no signed parameter
> (format nil "x~^y")
error: unknown format directive - "^y"
> (format nil "~Cx" #\a)
error: unknown format directive - "Cx"
> (format nil "~P")
error: unknown format directive - "P"
> (format nil "~<a~>")
error: unknown format directive - "<a~>"
> (format nil "~$")
error: unknown format directive - "$"
> (format nil "~-5D" 1)
error: unknown format directive - "-5D"
> (format nil "~1,2,3,4,5,6,7,8%")
error: too many prefix parameters in format - "~1,2,3,4,5,6,7,8%"
> (format nil "~1,2,3,4,5,6,7%|")
"
|"
;; a missing end of a construct
> (format nil "~(abc")
error: incomplete ~( directive - "~(abc"
> (format nil "~[a~;b" 0)
error: incomplete ~[ directive - "~[a~;b"
> (format nil "~{~A" '(1))
error: incomplete ~{ directive - "~{~A"
> (format nil "~(a~]b~)")
error: incomplete ~( directive - "~(a~]b~)"
;; what was written before the error stays written
> (let ((s (make-string-output-stream))) (errset (format s "ab~Acd~^" 1) nil) (get-output-stream-string s))
"ab1cd"
> (let ((s (make-string-output-stream))) (errset (format s "x~{~A~A~}" '(1 2 3)) nil) (get-output-stream-string s))
"x123"
> (let ((s (make-string-output-stream))) (errset (format s "~A~A" 1) nil) (get-output-stream-string s))
"1"
;; a closed file stream is refused
> (let ((s (make-string-output-stream))) (close s) (format s "x"))
error: file not open
