;; LOAD: extensions, printing, package restoring, errors and transfers.
; file: plain.lsp
(defvar loaded-value 10)
(+ loaded-value 1)
; end
; file: pkg.lsp
(make-package "LOADPKG")
(in-package "LOADPKG")
; end
; file: bad.lsp
(defvar before-error 1)
(car 1)
(defvar after-error 2)
; end
; file: a.b\foo.lsp
(defvar from-backslash t)
; end
; file: data.v2
(defvar from-v2 t)
; end
; file: throws.lsp
(throw 'out 'thrown)
; end
> (load "plain")
; loading "plain.lsp"
T
> (load "plain.lsp" :verbose nil :print t)
LOADED-VALUE
11
T
> (load "nowhere")
NIL
> (load "pkg")
; loading "pkg.lsp"
T
> *package*
#<Package USER>
> (load "bad" :verbose nil)
error: bad argument type - 1
NIL
> (list (boundp 'before-error) (boundp 'after-error))
(T NIL)
> (catch 'out (load "throws" :verbose nil))
THROWN
> (load "plain" :verbose)
error: keyword value missing
> (load "plain" :bogus 1)
error: too many arguments
;; A symbol names the file by its print name: PLAIN.lsp, another file here.
> (load 'plain :verbose nil)
NIL
> (load "a-very-long-name-that-is-longer-than-sixty-two-characters-in-all.lsp")
error: file name too long - "a-very-long-name-that-is-longer-than-sixty-two-characters-in-all.lsp"
;; An extension is added unless the name ends in a dot and letters or digits.
> (load "a.b\\foo")
; loading "a.b\foo.lsp"
T
> (load "data.v2")
; loading "data.v2"
T
