;; memory: SAVE and RESTORE keep the identity structure of the heap
; file: data.txt
hello
world
; end
> (progn (setq shared (list 1 2) pair (cons shared shared) circ (list 'a 'b)) (setf (cdr (cdr circ)) circ) t)
T
> (progn (defun adder (n) (lambda (x) (+ x n))) (setq add5 (adder 5)) (defmacro twice (x) (list 'progn x x)) t)
T
> (progn (defstruct pt x y) (setq p (make-pt :x 1 :y "two")) (setq h (make-hash-table :test #'equal)) (setf (gethash "k" h) p) t)
T
> (progn (setf (get 'foo 'prop) 42) (setq pk (make-package "MYPKG")) (setq zed (intern "ZED" pk)) (set zed 'zed-value) t)
T
> (progn (setq cls (send class :new '(a))) (send cls :answer :geta '() '(a)) (send cls :answer :seta '(v) '((setq a v))) (setq obj (send cls :new)) (send obj :seta 'ivar) t)
T
> (setq nums (list 1.5 2/3 #c(1 2) #c(1.5 -2.0) -7 (* 12345678901 98765432109) (- (let ((x 1)) (dotimes (i 100) (setq x (* 2 x))) x)) #\x "str\"ing" "" (vector 1 shared 3)))
(1.5 2/3 #C(1 2) #C(1.5 -2.0) -7 1219326311336229232209 -1267650600228229401496703205376 #\x "str\"ing" "" #(1 (1 2) 3))
> (progn (setq ss (make-string-output-stream)) (format ss "pending") t)
T
> (save "round")
T
> (progn (setq shared 'changed pair nil circ nil add5 nil p nil h nil obj nil nums nil ss nil) (setf (get 'foo 'prop) 0) (defun adder (n) n) t)
T
> (restore "round")
[ returning to the top level ]
> (list (eq (car pair) (cdr pair)) (eq (car pair) shared) (eq (cddr circ) circ) (car circ) (cadr circ))
(T T T A B)
> (list (funcall add5 10) (funcall (adder 1) 1) (macroexpand '(twice 1)))
(15 2 (PROGN 1 1))
> (list (pt-y p) (eq (gethash "k" h) p) (get 'foo 'prop) (symbol-value (find-symbol "ZED" "MYPKG")) (eq zed (find-symbol "ZED" (find-package "MYPKG"))))
("two" T 42 ZED-VALUE T)
> (list (send obj :geta) (send (send cls :new) :seta 1) (eq (aref (car (last nums)) 1) shared))
(IVAR 1 T)
> nums
(1.5 2/3 #C(1 2) #C(1.5 -2.0) -7 1219326311336229232209 -1267650600228229401496703205376 #\x "str\"ing" "" #(1 (1 2) 3))
> (get-output-stream-string ss)
"pending"
;; the standard streams are fresh console streams
> (list (eq *standard-output* *terminal-io*) (eq *debug-io* *error-output*) (format t "ok~%"))
ok
(T T NIL)
;; open file streams are reopened where they were; an output stream "r+"
> (progn (setq in (open "data.txt") out (open "log.txt" :direction :output) bin (open "bin.dat" :direction :io :element-type '(unsigned-byte 16)) short (open "short.txt" :direction :output) gone (open "gone.txt" :direction :output)) t)
T
> (list (read-char in) (format out "abc") (write-byte 258 bin) (write-byte 772 bin) (format short "123456") (file-position bin 1))
(#\h NIL 258 772 NIL T)
> (save "streams")
T
> (progn (format out "def") (mapc #'close (list in out bin short gone)) (delete-file "gone.txt") (let ((s (open "short.txt" :direction :output :if-exists :supersede))) (format s "z") (close s)))
T
> (restore "streams")
[ returning to the top level ]
> (list (read-char in) (read-line in) (open-stream-p out) (file-position out) (open-stream-p gone))
(#\e "llo" T 3 NIL)
> (progn (format out "X") (format short "Q") (mapc #'close (list in out short)) (list (read-line (open "log.txt")) (read-line (open "short.txt"))))
("abcXef" "zQ")
> (list (file-position bin) (file-length bin) (read-byte bin) (output-stream-p bin) (close bin))
(1 2 772 T T)
;; file names: ".wks" is added to a name without an extension
> (list (save 'work) (save "work.img") (open "WORK.wks" :direction :probe) (open "work.img.wks" :direction :probe))
(T T #<Closed-Stream> NIL)
> (progn (setq marker 'before) (restore "work.img"))
[ returning to the top level ]
> marker
error: unbound variable - MARKER
> (progn (setq marker 'before) (restore 'work))
[ returning to the top level ]
> (boundp 'marker)
NIL
> (list (save "nodir/x") (restore "nodir/x") (restore "missing"))
(NIL NIL NIL)
> (save)
error: too few arguments
> (restore "work" 1)
error: too many arguments
> (save 5)
error: bad argument type - 5
