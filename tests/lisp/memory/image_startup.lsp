;; memory: a tarvek.wks that is not an image is refused at start-up, and a
;; fresh system is created
; file: tarvek.wks
not an image at all
; end
> (list (+ 1 2) (boundp 'x) (find-package "USER"))
(3 NIL #<Package USER>)
