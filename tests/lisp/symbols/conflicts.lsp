;; Package name conflicts are reported and raised as continuable errors.
> (make-package "A1" :use nil)
#<Package A1>
> (make-package "B1" :use nil)
#<Package B1>
> (export (intern "DUP" "A1") "A1")
T
> (intern "DUP" "B1")
B1::DUP
NIL
> (use-package "A1" "B1")
Name conflict of A1:DUP and B1::DUP
  when using #<Package A1> in #<Package B1>
error: name conflicts
> (shadow "DUP" "B1")
T
> (use-package "A1" "B1")
T
> (import (find-symbol "DUP" "A1") "B1")
Name conflict importing A1:DUP into #<Package B1>
error: name conflict
> (make-package "C1" :use nil)
#<Package C1>
> (use-package "A1" "C1")
T
> (intern "NEW" "C1")
C1::NEW
NIL
> (export (intern "NEW" "A1") "A1")
Name conflict with C1::NEW in #<Package C1>
  when exporting A1::NEW from #<Package A1>
error: name conflict
> (setq *breakenable* t)
T
> (export (find-symbol "NEW" "A1") "A1")
Name conflict with C1::NEW in #<Package C1>
  when exporting A1::NEW from #<Package A1>
error: name conflict
if continued: recheck for conflicts
> (unintern (find-symbol "NEW" "C1") "C1")
T
> (continue)
[ continue from break loop ]
T
> (find-symbol "NEW" "C1")
A1:NEW
:INHERITED
