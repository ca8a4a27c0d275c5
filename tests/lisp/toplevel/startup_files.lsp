; args: -w first.lsp missing second.lsp
; file: init.lsp
(setq *startup-functions* (list (lambda () (princ "started") (terpri))))
(defvar from-init 'init)
; end
; file: first.lsp
(defvar from-first 'first)
; end
; file: second.lsp
(defvar from-second 'second)
; end
;; init.lsp, the start-up functions, then the file arguments; a missing file
;; abandons the rest.
; loading "init.lsp"
started
; loading "first.lsp"
error: can't load file - "missing"
> (list from-init from-first (boundp 'from-second))
(INIT FIRST NIL)
> (cdr *command-line*)
("-w" "first.lsp" "missing" "second.lsp")
