; env: TARVEKPATH=first;;second/
; file: tarvekwin.ini
[Other]
FilePath=wrong
; end
;; LOAD searches the directories of TARVEKPATH in order, then the name as given.
> (system "mkdir first second && echo \"(defvar where 'second)\" > second/f.lsp && echo \"(defvar here 'here)\" > g.lsp")
T
> (load "f" :verbose nil)
T
> where
SECOND
> (load "g" :verbose nil)
T
> here
HERE
> (load "h" :verbose nil)
NIL
