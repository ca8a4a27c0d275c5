; env: TARVEKPATH=wrong
; file: tarvekwin.ini
; A comment line.
[Tarvek32]
FilePath = lib
; end
;; The INI setting FilePath comes before TARVEKPATH.
> (system "mkdir lib && echo \"(defvar from-lib t)\" > lib/x.lsp")
T
> (load "x" :verbose nil)
T
> from-lib
T
