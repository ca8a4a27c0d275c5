;; Packages.
> (list-all-packages)
(#<Package TARVEK> #<Package KEYWORD> #<Package USER>)
> (list (find-package "CL") (find-package 'lisp) (find-package "cl") (find-package "COMMON-LISP"))
(#<Package TARVEK> #<Package TARVEK> NIL #<Package TARVEK>)
> (package-nicknames "USER")
("CL-USER" "COMMON-LISP-USER")
> (package-nicknames "TARVEK")
("CL" "COMMON-LISP" "LISP")
> (package-name *package*)
"USER"
> (make-package "P1")
#<Package P1>
> (make-package "P1")
error: package already exists - "P1"
> (package-use-list "P1")
NIL
> (make-package 'p2 :nicknames '("Q2" q3) :use '("TARVEK"))
#<Package P2>
> (package-nicknames 'p2)
("Q3" "Q2")
> (make-package "P4" :nicknames '("P2"))
error: package already exists - "P2"
> (make-package "P4" :nicknames "X")
error: must be a list - "X"
> (make-package "P4" :nicknames '(4))
error: not a string or symbol - 4
> (make-package "P4" :use '("KEYWORD"))
error: can't explicitly use KEYWORD package
> (make-package "P4" :size 10)
error: too many arguments
> (in-package p2)
#<Package P2>
> (find-symbol "CAR")
CAR
:INHERITED
> (import 'car)
T
> (find-symbol "CAR")
CAR
:INTERNAL
> (export 'car)
T
> (find-symbol "CAR")
CAR
:EXTERNAL
> (export 'p1::unseen)
error: symbol not accessible - P1::UNSEEN
> (unintern 'cons)
NIL
> (in-package "USER")
#<Package USER>
> (intern "LOCAL" "P2")
P2::LOCAL
NIL
> (export (find-symbol "LOCAL" "P2") "P2")
T
> 'p2:local
P2:LOCAL
> (use-package "P2")
T
> 'local
LOCAL
> (symbol-package 'local)
#<Package P2>
> (use-package "KEYWORD")
error: can't explicitly use KEYWORD package
> (unexport :a "KEYWORD")
error: can't unexport in KEYWORD package
> (list (symbol-value :new-key) (constantp :new-key))
(:NEW-KEY T)
> (delete-package "KEYWORD")
NIL
> (delete-package "P2")
error: package is used - (#<Package USER>)
> (unuse-package "P2")
T
> (setq p (find-package "P2"))
#<Package P2>
> (delete-package "P2")
T
> (list (package-valid-p p) (find-package "P2"))
(NIL NIL)
> p
#<Package ???: #{addr}>
> (delete-package *package*)
error: can't delete the current package
> (rename-package "USER" "NEWNAME")
#<Package USER>
> (package-nicknames "USER")
NIL
> (rename-package "P1" "P1B" '("P1C"))
#<Package P1B>
> (list (find-package "P1") (find-package "P1C"))
(NIL #<Package P1B>)
> (rename-package "P1B" "TARVEK")
error: packages already exists - "TARVEK"
> (find-all-symbols "CAR")
(CAR)
> (in-package "NOSUCH")
error: package not found - "NOSUCH"
> (intern "X" "NOSUCH")
error: package not found - "NOSUCH"
> (length (package-obarray "USER" nil))
199
