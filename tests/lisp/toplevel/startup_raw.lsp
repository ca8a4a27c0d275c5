; args: -w first.lsp missing second.lsp
; raw
; file: init.lsp
(setq *startup-functions* (list (lambda () (princ "started") (terpri))))
; end
; file: first.lsp
(defvar from-first 'first)
; end
TARVEK version 3.04 CL
Copyright (c) the TARVEK developers
; loading "init.lsp"
started
; loading "first.lsp"
error: can't load file - "missing"
