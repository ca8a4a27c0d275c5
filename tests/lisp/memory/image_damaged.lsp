;; memory: RESTORE refuses foreign, truncated and damaged images with NIL and
;; leaves the running system as it was; start-up restores tarvek.wks or the
;; -w file
; file: text.wks
this is not an image
; end
> (defun sh (command) (system command) t)
SH
> (progn (setq x 'running) (save "good"))
T
> (sh "head -c 3 good.wks > short.wks; head -c 27 good.wks > head.wks; head -c 100 good.wks > start.wks; head -c -1 good.wks > cut.wks; cp good.wks long.wks; printf x >> long.wks; : > empty.wks")
T
> (sh "cp good.wks header.wks; printf '\\032' | dd of=header.wks bs=1 seek=0 conv=notrunc 2>/dev/null")
T
> (sh "cp good.wks table.wks; printf '\\005' | dd of=table.wks bs=1 seek=29 conv=notrunc 2>/dev/null")
T
> (sh "cp good.wks type.wks; printf '\\003' | dd of=type.wks bs=1 seek=28 conv=notrunc 2>/dev/null")
T
> (setq x 'kept)
KEPT
> (list (restore "text") (restore "empty") (restore "short") (restore "head") (restore "start") (restore "cut") (restore "long"))
(NIL NIL NIL NIL NIL NIL NIL)
> (list (restore "header") (restore "table") (restore "type"))
(NIL NIL NIL)
> (list x (+ 1 2) (format nil "~A" 'still-here))
(KEPT 3 "STILL-HERE")
> (restore "good")
[ returning to the top level ]
> x
RUNNING
;; at start-up: tarvek.wks, the -w file, or a fresh system when the image is
;; missing or refused
> (save "tarvek")
T
> (defun child (switch) (system (format nil "echo '(list (boundp (quote x)) (+ 1 2))' | ~A ~A" (car *command-line*) switch)) t)
CHILD
> (child "")
TARVEK version 3.04 CL
Copyright (c) the TARVEK developers
(T 3)
T
> (child "-w")
TARVEK version 3.04 CL
Copyright (c) the TARVEK developers
(NIL 3)
T
> (child "-wcut")
TARVEK version 3.04 CL
Copyright (c) the TARVEK developers
(NIL 3)
T
> (child "-wgood.wks")
TARVEK version 3.04 CL
Copyright (c) the TARVEK developers
(T 3)
T
> (progn (sh "cp cut.wks tarvek.wks") (child ""))
TARVEK version 3.04 CL
Copyright (c) the TARVEK developers
(NIL 3)
T
