;; Binary elements: two's complement, least significant byte first.
> (defun write-elements (name type values) (let ((s (open name :direction :output :element-type type))) (dolist (v values) (write-byte v s)) (close s)))
WRITE-ELEMENTS
> (defun read-elements (name type) (let ((s (open name :element-type type)) (l nil)) (do ((b (read-byte s nil :eof) (read-byte s nil :eof))) ((eq b :eof) (close s) (reverse l)) (setq l (cons b l)))))
READ-ELEMENTS
> (write-elements "a.bin" '(signed-byte 16) '(-1 258 -32768))
T
> (list (read-elements "a.bin" 'unsigned-byte) (read-elements "a.bin" '(signed-byte 16)) (read-elements "a.bin" '(unsigned-byte 16)))
((255 255 2 1 0 128) (-1 258 -32768) (65535 258 32768))
> (write-elements "b.bin" 'unsigned-byte '(258 255 0))
T
> (read-elements "b.bin" 'signed-byte)
(2 -1 0)
> (write-elements "c.bin" 'unsigned-byte '(-1))
error: Can't do unsigned write-byte of - -1
> (write-elements "d.bin" '(signed-byte 96) (list (- (expt 2 95)) (1- (expt 2 95)) -2 (expt 2 40)))
T
> (read-elements "d.bin" '(signed-byte 96))
(-39614081257132168796771975168 39614081257132168796771975167 -2 1099511627776)
> (read-elements "d.bin" '(unsigned-byte 96))
(39614081257132168796771975168 39614081257132168796771975167 79228162514264337593543950334 1099511627776)
> (write-elements "e.bin" '(unsigned-byte 16) (list (expt 2 20) 'x))
error: bad argument type - X
;; Character and binary streams do not mix.
> (let ((s (open "a.bin"))) (prog1 (errset (read-byte s)) (close s)))
error: not a binary file
NIL
> (let ((s (open "a.bin" :element-type 'unsigned-byte))) (prog1 (errset (read-char s)) (close s)))
error: binary file
NIL
> (let ((s (open "a.bin" :element-type 'unsigned-byte))) (prog1 (errset (write-byte 1 s) nil) (close s)))
NIL
;; A peeked character and then a write: the write lands where the character was.
> (let ((s (open "p.txt" :direction :output))) (princ "abc" s) (close s))
T
> (let ((s (open "p.txt" :direction :io :if-exists :overwrite))) (read-char s) (peek-char nil s) (write-char #\X s) (close s))
T
> (let ((s (open "p.txt"))) (prog1 (read-line s) (close s)))
"aXc"
