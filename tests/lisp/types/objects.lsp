;; types/objects: the classes CLASS and OBJECT, methods, instance and class
;; variables, SEND and SEND-SUPER, the printed forms of objects
;; A printed object ends in the node's address: PRINTED cuts it off, OK
;; stands for any object a form returns.
> (defun printed (x) (let ((s (make-string-output-stream))) (prin1 x s) (string-right-trim "0123456789abcdef>" (get-output-stream-string s))))
PRINTED
> (defun ok (x) (if (objectp x) 'ok x))
OK
> (list (eq (send object :class) class) (eq (send class :class) class) (objectp class) (objectp 'class))
(T T T NIL)
> (list (printed class) (printed object))
("#<class CLASS: #" "#<class OBJECT: #")
> (setq class 1)
error: can't assign/bind to constant - CLASS
;; methods of CLASS see a class's own instance variables
> (ok (send class :answer :counts '() '((list ivars ivarcnt ivartotal))))
OK
> (send class :counts)
((MESSAGES IVARS CVARS CVALS SUPERCLASS IVARCNT IVARTOTAL PNAME) 8 8)
> (send object :counts)
(NIL 0 0)
> (ok (send class :answer :name '(n) '((setq pname n) self)))
OK
> (progn (setq k (send class :new '(a b))) (send k :counts))
((A B) 2 2)
> (list (printed k) (printed (send k :new)))
("#<class ???: #" "#<a ??? object: #")
> (progn (send k :name "K") (list (printed k) (printed (send k :new))))
("#<class K: #" "#<a K: #")
;; a new instance has NIL instance variables; the primitive :ISNEW takes none
> (ok (send k :answer :get '() '((list a b))))
OK
> (send (send k :new) :get)
(NIL NIL)
> (send k :new 1)
error: too many arguments
;; :ISNEW receives the further arguments of :NEW; its value does not matter
> (ok (send k :answer :isnew '(x) '((setq a x) 'ignored)))
OK
> (ok (setq o (send k :new 5)))
OK
> (list (eq (send o :class) k) (send o :get))
(T (5 NIL))
> (send k :new)
error: too few arguments
> (send k :new 1 2)
error: too many arguments
;; SELF, the lexical environment of :ANSWER, the block of the method, optional
;; parameters and multiple values
> (ok (send k :answer :self '() '(self)))
OK
> (eq (send o :self) o)
T
> (ok (let ((z 10)) (send k :answer :z '(&optional (w 1)) '((list z w a)))))
OK
> (list (send o :z) (send o :z 2))
((10 1 5) (10 2 5))
> (ok (send k :answer :early '() '((return-from :early 'out) 'not-reached)))
OK
> (send o :early)
OUT
> (ok (send k :answer :two '() '((values 1 2))))
OK
> (send o :two)
1
2
;; assignment inside methods: instance variables, then globals
> (setq gl 3)
3
> (ok (send k :answer :set '(x y) '((setq b x gl y) (list a b gl))))
OK
> (send o :set 'bee 4)
(5 BEE 4)
> (list gl (send o :get))
(4 (5 BEE))
;; a replaced method is found by the next send
> (ok (send k :answer :get '() '('replaced)))
OK
> (send o :get)
REPLACED
> (ok (send k :answer :get '() '((list a b))))
OK
;; subclasses: the superclass's variables come first
> (progn (setq k2 (send class :new '(d) nil k)) (send k2 :counts))
((D) 1 3)
> (ok (send k2 :answer :all '() '((list a b d))))
OK
> (ok (send k2 :answer :setd '(v) '((setq d v) (list a b d))))
OK
> (ok (setq o2 (send k2 :new 7)))
OK
> (list (send o2 :all) (send o2 :setd 'dee) (send o2 :get) (send o :get))
((7 NIL NIL) (7 NIL DEE) (7 NIL) (5 BEE))
;; SEND-SUPER starts above the class where the running method was found
> (ok (send k :answer :describe '() '((list 'k a))))
OK
> (ok (send k2 :answer :describe '() '((cons 'k2 (send-super :describe)))))
OK
> (send o2 :describe)
(K2 K 7)
> (ok (send k2 :answer :up '() '((send-super :up))))
OK
> (send o2 :up)
error: no method for this message - :UP
> (send-super :show)
error: not in a method
> (send-super)
error: not in a method
> (ok (send k :answer :bad-super '() '((send-super 5))))
OK
> (send o :bad-super)
error: bad argument type - 5
;; class variables are shared by the instances and seen by subclasses
> (progn (setq kc (send class :new '(v) '(count))) (send kc :counts))
((V) 1 1)
> (ok (send kc :answer :isnew '() '((setq count (if count (1+ count) 1)))))
OK
> (ok (send kc :answer :count '() '(count)))
OK
> (progn (send kc :new) (send kc :new) (send (send kc :new) :count))
3
> (progn (setq kcs (send class :new nil nil kc)) (send kcs :answer :twice '() '((* 2 count))) (send (send kcs :new) :twice))
8
;; :SHOW: the object and its class, then the instance variables, the
;; receiver's class first
> (defun show-text (x) (let ((s (make-string-output-stream))) (send x :show s) (get-output-stream-string s)))
SHOW-TEXT
> (let ((text (show-text o2))) (princ (subseq text (1+ (position #\newline text)))) nil)
  D = DEE
  A = 7
  B = NIL
NIL
> (let ((text (show-text o))) (list (subseq text 0 18) (integerp (search ", Class is #<class K: #" text))))
("Object is #<a K: #" T)
> (let ((text (show-text (send object :new)))) (subseq text (position #\newline text)))
"
"
;; :PRIN1 writes to *STANDARD-OUTPUT* without a stream
> (let ((*standard-output* (make-string-output-stream))) (send o :prin1 nil) (string-right-trim "0123456789abcdef>" (get-output-stream-string *standard-output*)))
"#<a K: #"
> (let ((s (make-string-output-stream))) (eq (send o :prin1 s) o))
T
> (send o :prin1 5)
error: bad argument type - 5
;; the printer sends :PRIN1, so an answered :PRIN1 changes how objects print
> (ok (send k :answer :prin1 '(&optional s) '((princ "<K " s) (princ a s) (princ ">" s) self)))
OK
> (list o (send k :new 1) 'x)
(<K 5> <K 1> X)
> (values o 2)
<K 5>
2
> (ok (send k :answer :prin1 '(&optional s) '((send-super :prin1 s))))
OK
> (printed o)
"#<a K: #"
;; errors of SEND and of the primitive methods
> (send o :foo)
error: no method for this message - :FOO
> (send 5 :class)
error: bad argument type - 5
> (send o "x")
error: bad argument type - "x"
> (send o)
error: too few arguments
> (send object :class 1)
error: too many arguments
> (send class :new 5)
error: bad argument type - 5
> (send class :new nil 5)
error: bad argument type - 5
> (send class :new nil nil 5)
error: bad argument type - 5
> (errset (send class :new nil nil o) nil)
NIL
> (send class :new nil nil k 1)
error: too many arguments
> (send k :answer "x" nil nil)
error: bad argument type - "x"
> (send k :answer :x 5 nil)
error: bad argument type - 5
> (send k :answer :x nil 5)
error: bad argument type - 5
> (send k :answer :x '(&rest) nil)
error: bad formal argument list
;; methods that are not functions, and built-ins as methods
> (ok (send class :answer :add-raw '(sel m) '((setq messages (cons (cons sel m) messages)) self)))
OK
> (progn (send k :add-raw :nothing nil) (send o :nothing))
error: bad method - NIL
> (progn (send k :add-raw :number 5) (send o :number))
error: bad method - 5
> (progn (send k :add-raw :objp #'objectp) (send o :objp))
T
> (progn (send k :add-raw :list #'list) (length (send o :list 1 2)))
3
;; a method traced by a (class selector) entry of *TRACELIST*
> (ok (send k :answer :add '(n) '((+ a n))))
OK
> (progn (setq *tracelist* (list (list k :add))) t)
T
> (send o :add 2)
Entering: K,ADD, Argument list: (2)
Exiting: ADD, Value: 7
7
> (send o :get)
(5 BEE)
> (setq *tracelist* nil)
NIL
;; the counts of a class must be FIXNUMs that fit the instance
> (ok (send class :answer :set-total '(v) '((setq ivartotal v) self)))
OK
> (progn (setq kb (send class :new '(a))) (send kb :answer :geta '() '(a)) (setq ob (send kb :new)) (send ob :geta))
NIL
> (progn (send kb :set-total 'x) (send ob :geta))
error: bad value for instance variable count
> (send kb :new)
error: bad value for instance variable count
> (progn (send kb :set-total 2) (send ob :geta))
error: bad value for instance variable count
> (progn (send kb :isnew '(a b c)) (send kb :answer :getc '() '(c)) (list (send ob :geta) (send (send kb :new) :getc)))
(NIL NIL)
> (send ob :getc)
error: bad value for instance variable count
