;; io: FILE-POSITION, FILE-LENGTH, TRUENAME, DELETE-FILE, and the file
;; table after failed opens
; file: data.txt
abcdef
; end
> (progn (setq f (open "data.txt" :direction :io :if-exists :overwrite)) t)
T
> (list (file-position f) (file-length f) (file-position f :end) (file-position f))
(0 7 T 7)
> (file-position f 8)
error: position outside of file - 8
> (file-position f)
7
> (file-position f -1)
error: position outside of file - -1
> (list (file-position f :start) (file-position f) (file-position f 7) (file-position f 2) (read-char f))
(T 0 T T #\c)
;; a peeked character is not yet consumed; a write lands where it was
> (list (peek-char nil f) (file-position f) (write-char #\X f) (file-position f))
(#\d 3 #\X 4)
> (list (file-position f :start) (read-line f))
(T "abcXef")
> (file-position f 'x)
error: bad argument type - X
> (file-position f 1 2)
error: too many arguments
> (list (close f) (file-position f 0))
error: file not open
> (file-length f)
error: file not open
> (file-position "data.txt")
error: bad argument type - "data.txt"
> (file-length 'x)
error: bad argument type - X
> (list (file-position *standard-output*) (file-length *standard-output*) (file-position *standard-output* :start))
(NIL NIL NIL)
;; TRUENAME: the full path, its letters as they are
> (let ((s (open "MixedCase.TXT" :direction :output))) (close s))
T
> (let ((p (truename "MixedCase.TXT"))) (list (char p 0) (subseq p (- (length p) 14))))
(#\/ "/MixedCase.TXT")
> (string= (truename "data.txt") (truename "./data.txt"))
T
> (truename "abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabc")
error: file name too long - "abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabc"
> (truename "abcdefghijabcdefghijabcdefghijabcdefghijabcdefghij")
error: strange file name - "abcdefghijabcdefghijabcdefghijabcdefghijabcdefghij"
> (truename 5)
error: bad argument type - 5
;; DELETE-FILE: names, open streams (closed first); a missing file is no error
> (list (delete-file "MixedCase.TXT") (open "MixedCase.TXT" :if-does-not-exist nil) (delete-file "MixedCase.TXT"))
(T NIL T)
> (let ((s (open "gone.txt" :direction :output))) (list (delete-file s) (open-stream-p s) (open "gone.txt" :if-does-not-exist nil)))
(T NIL NIL)
> (progn (close (open "sym.txt" :direction :output)) (list (delete-file '|sym.txt|) (open "sym.txt" :if-does-not-exist nil)))
(T NIL)
> (let ((s (open "data.txt"))) (close s) (delete-file s))
error: bad argument type - #<Closed-Stream>
> (delete-file 5)
error: bad argument type - 5
> (delete-file "abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabc")
error: file name too long - "abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabc"
;; failed opens leave no table slot in use: afterwards ten files still open
> (dotimes (i 40) (errset (open "data.txt" :direction :output :if-exists :error) nil) (open "data.txt" :direction :output :if-exists nil) (open "missing" :if-does-not-exist nil) (errset (open "data.txt" :direction :sideways) nil))
NIL
> (let ((l nil)) (dotimes (i 10) (setq l (cons (open "data.txt") l))) (prog1 (length l) (mapc #'close l)))
10
> (let ((l nil)) (dotimes (i 11) (setq l (cons (open "data.txt") l))))
error: too many open files
> (let ((l nil)) (dotimes (i 10) (setq l (cons (open "data.txt") l))) (length l))
10
> (let ((l nil)) (dotimes (i 10) (setq l (cons (open "data.txt") l))) (length l))
10
