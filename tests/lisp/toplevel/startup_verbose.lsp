; args: -v one.lsp
; raw
; file: one.lsp
(+ 1 2)
'sym
; end
TARVEK version 3.04 CL
Copyright (c) the TARVEK developers
; loading "one.lsp"
3
SYM
