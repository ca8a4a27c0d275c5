;; String streams and character input and output.
> (setq s (make-string-input-stream "ab\ncd"))
#<Unnamed-Stream: #{addr}>
> (list (read-line s) (read-line s) (read-line s nil :eof))
("ab" "cd" :EOF)
> (read-char s)
error: end of file on read
> (read-char s nil :eof)
:EOF
> (setq s (make-string-input-stream "  x"))
#<Unnamed-Stream: #{addr}>
> (list (peek-char t s) (read-char s))
(#\x #\x)
> (setq s (make-string-input-stream "hello" 1 3))
#<Unnamed-Stream: #{addr}>
> (list (read-char s) (read-char s) (read-char s nil))
(#\e #\l NIL)
> (make-string-input-stream "hello" 6)
error: string index out of bounds - 6
> (make-string-input-stream "hello" 2 1)
error: string index out of bounds - 1
> (make-string-input-stream "hello" 'a)
error: bad argument type - A
> (setq o (make-string-output-stream))
#<Unnamed-Stream: #{addr}>
> (progn (write-char #\a o) (princ "b" o) (get-output-stream-string o))
"ab"
> (get-output-stream-string o)
""
> (progn (prin1 '(1 "x") o) (get-output-stream-list o))
(#\( #\1 #\Space #\" #\x #\" #\))
> (write-char 65 o)
error: bad argument type - 65
> (read (make-string-input-stream "(a b) c"))
(A B)
> (setq s (make-string-input-stream "abc def"))
#<Unnamed-Stream: #{addr}>
> (list (read s) (read-char s))
(ABC #\d)
> (setq s (make-string-input-stream "abc def"))
#<Unnamed-Stream: #{addr}>
> (list (read-preserving-whitespace s) (read-char s))
(ABC #\Space)
> (read (make-string-input-stream "") nil :eof)
:EOF
> (read (make-string-input-stream ""))
error: end of file on read
> (read (make-string-input-stream "(a b"))
error: EOF reached before expression end
> (list (streamp o) (streamp 'o) (open-stream-p o) (input-stream-p *standard-input*) (output-stream-p o))
(T NIL T T T)
> (input-stream-p 5)
error: bad argument type - 5
> (eq *standard-output* *error-output*)
T
> *standard-output*
#<Character-IO-Stream 3:"(console)">
> (read-char s 1 2 3)
error: too many arguments
;; A standard stream variable holding something unusable: the system's own
;; messages, prompts and reads go to the console instead.
> (setq closed (make-string-input-stream "x"))
#<Unnamed-Stream: #{addr}>
> (close closed)
T
> (setq *error-output* closed *debug-io* closed *standard-output* 5)
5
> (car 1)
error: bad argument type - 1
> (setq *gc-flag* t *gc-flag* nil)
NIL
> (setq *standard-input* closed)
#<Closed-Stream>
> (list 'alive)
(ALIVE)
;; The column of a string stream follows appends, reads and put-back characters.
> (setq cs (make-string-output-stream))
#<Unnamed-Stream: #{addr}>
> (list (fresh-line cs) (progn (princ "ab" cs) (fresh-line cs)) (fresh-line cs) (progn (princ "x" cs) (read-char cs) (read-char cs) (read-char cs) (fresh-line cs)))
(NIL T NIL T)
> (progn (princ "yz" cs) (read-char cs) (list (fresh-line cs) (get-output-stream-string cs)))
(T "
yz
")
> (progn (get-output-stream-string cs) (princ "ab" cs) (fresh-line cs) (princ "c" cs) (list (fresh-line cs) (get-output-stream-string cs)))
(T "ab
c
")
