;; SEND benchmark: 2 * 10^5 messages to a method that updates an instance
;; variable, directly and through SEND-SUPER from a subclass; TIME reports
;; each run. Run: build/tarvek bench/send.lsp

(setq counter (send class :new '(n)))
(send counter :answer :isnew '() '((setq n 0) self))
(send counter :answer :inc '() '((setq n (1+ n))))
(send counter :answer :value '() '(n))
(setq sub (send class :new '(m) nil counter))
(send sub :answer :inc '() '((send-super :inc)))

(defun run-sends (obj count)
  (dotimes (i count) (send obj :inc))
  (send obj :value))

(format t "direct: ")
(time (run-sends (send counter :new) 200000))
(format t "through SEND-SUPER: ")
(time (run-sends (send sub :new) 200000))
(format t "primitive :CLASS: ")
(time (let ((o (send counter :new))) (dotimes (i 200000) (send o :class))))
(exit)
