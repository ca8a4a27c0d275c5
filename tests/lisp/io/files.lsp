;; io: OPEN with its directions, element types and :IF-EXISTS and
;; :IF-DOES-NOT-EXIST values, backups, CLOSE
; file: data.txt
hello
; end
> (defun slurp (name) (let ((s (open name)) (lines nil)) (do ((l (read-line s nil) (read-line s nil))) ((null l)) (setq lines (cons l lines))) (close s) (reverse lines)))
SLURP
> (slurp "data.txt")
("hello")
;; input: a missing file is an error unless :IF-DOES-NOT-EXIST says otherwise
> (open "missing.txt")
error: file does not exist - "missing.txt"
> (open 'missing)
error: file does not exist - "MISSING"
> (list (open "missing.txt" :if-does-not-exist nil) (open "missing.txt" :direction :probe))
(NIL NIL)
> (let ((s (open "data.txt" :direction :probe))) (list s (streamp s) (open-stream-p s) (close s)))
(#<Closed-Stream> T NIL NIL)
;; output to an existing file renames it to its backup first
> (let ((s (open "data.txt" :direction :output))) (format s "new~%") (close s))
T
> (list (slurp "data.txt") (slurp "data.bak"))
(("new") ("hello"))
> (let ((s (open "data.txt" :direction :output :if-exists :rename))) (format s "newer~%") (close s))
T
> (list (slurp "data.txt") (slurp "data.bak"))
(("newer") ("new"))
;; :APPEND writes after the old contents, :OVERWRITE over them from the start
> (let ((s (open "data.txt" :direction :output :if-exists :append))) (format s "more~%") (close s))
T
> (let ((s (open "data.txt" :direction :output :if-exists :overwrite))) (format s "NE") (close s))
T
> (slurp "data.txt")
("NEwer" "more")
;; :SUPERSEDE and :RENAME-AND-DELETE replace the file, without a backup
> (let ((s (open "data.txt" :direction :output :if-exists :supersede))) (format s "x") (close s))
T
> (let ((s (open "data.txt" :direction :output :if-exists :rename-and-delete))) (format s "yz") (close s))
T
> (list (slurp "data.txt") (slurp "data.bak"))
(("yz") ("new"))
> (open "data.txt" :direction :output :if-exists :error)
error: file exists - "data.txt"
> (open "data.txt" :direction :io :if-exists nil)
NIL
;; a missing file for output is created, unless it must exist
> (let ((s (open "new.txt" :direction :output))) (format s "abc") (close s))
T
> (open "none.txt" :direction :output :if-exists :overwrite)
error: file does not exist - "none.txt"
> (open "none.txt" :direction :output :if-exists :append)
error: file does not exist - "none.txt"
> (open "none.txt" :direction :output :if-does-not-exist nil)
NIL
> (open "none.txt" :direction :output :if-does-not-exist :error)
error: file does not exist - "none.txt"
> (list (open "none.txt" :if-does-not-exist nil) (close (open "made.txt" :direction :probe :if-does-not-exist :create)) (slurp "made.txt"))
(NIL NIL NIL)
> (open "nodir/x.txt" :direction :output)
error: couldn't create file - "nodir/x.txt"
> (progn (system "mkdir -p keep.bak && touch keep.bak/f keep.txt") (open "keep.txt" :direction :output))
error: couldn't create backup file - "keep.txt"
;; :IO reads and writes one file
> (let ((s (open "io.txt" :direction :io))) (format s "abc") (file-position s 1) (prog1 (list (read-char s) (input-stream-p s) (output-stream-p s)) (close s)))
(#\b T T)
;; bad keyword values; :IF-EXISTS is not even looked at without output
> (open "data.txt" :direction :sideways)
error: invalid argument - :SIDEWAYS
> (open "data.txt" :direction nil)
error: invalid argument - NIL
> (open "data.txt" :element-type 'string)
error: invalid argument - STRING
> (open "data.txt" :element-type '(unsigned-byte 12))
error: invalid argument - (UNSIGNED-BYTE 12)
> (open "data.txt" :element-type '(unsigned-byte 0))
error: invalid argument - (UNSIGNED-BYTE 0)
> (open "data.txt" :element-type '(signed-byte 524288))
error: invalid argument - (SIGNED-BYTE 524288)
> (open "data.txt" :element-type '(signed-byte 8 8))
error: invalid argument - (SIGNED-BYTE 8 8)
> (open "data.txt" :direction :output :if-exists :bogus)
error: invalid argument - :BOGUS
> (open "data.txt" :if-does-not-exist :bogus)
error: invalid argument - :BOGUS
> (close (open "data.txt" :if-exists :bogus))
T
> (close (open "data.txt" :direction :probe :if-exists :bogus))
NIL
> (open "data.txt" :direction)
error: keyword value missing
> (open "data.txt" :bogus 1)
error: too many arguments
> (open 5)
error: bad argument type - 5
;; binary streams: elements of n bytes, least significant byte first
> (let ((s (open "bin.dat" :direction :output :element-type '(unsigned-byte 16)))) (write-byte 258 s) (write-byte 65535 s) (prog1 (list (file-position s) (file-length s)) (close s)))
(2 2)
> (let ((s (open "bin.dat" :element-type 'unsigned-byte))) (prog1 (list (file-length s) (read-byte s) (read-byte s) (read-byte s)) (close s)))
(4 2 1 255)
> (let ((s (open "bin.dat" :element-type '(signed-byte 16)))) (prog1 (list (read-byte s) (read-byte s) (read-byte s nil :eof)) (close s)))
(258 -1 :EOF)
> (let ((s (open "bin.dat" :element-type 'signed-byte))) (prog1 (list (file-length s) (read-byte s) (read-byte s) (read-byte s)) (close s)))
(4 2 1 -1)
> (let ((s (open "bin.dat" :element-type 'fixnum))) (prog1 (list (file-length s) (progn (file-position s 3) (read-byte s))) (close s)))
(4 255)
> (let ((s (open "bin.dat" :element-type '(unsigned-byte 24)))) (prog1 (list (file-length s) (read-byte s)) (close s)))
(1 16711938)
;; CLOSE: file streams, string streams, and what cannot be closed
> (let ((s (open "data.txt"))) (list (close s) (close s) s))
(T NIL #<Closed-Stream>)
> (let ((s (make-string-output-stream))) (format s "abc") (list (close s) s (streamp s) (open-stream-p s) (close s)))
(T #<Closed-Stream> T NIL NIL)
> (let ((s (make-string-input-stream "abc"))) (close s) (read-char s))
error: file not open
> (close *standard-output*)
NIL
> (format t "still open~%")
still open
NIL
> (close 5)
error: bad argument type - 5
> (close)
error: too few arguments
> (close (make-string-output-stream) 1)
error: too many arguments
