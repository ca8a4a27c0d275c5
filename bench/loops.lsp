;; Loop-heavy control flow: nested DO loops, a PROG/GO loop, RETURN out of
;; DOLIST, CATCH/THROW in a loop and UNWIND-PROTECT in a loop. Each section
;; prints its checksum. Valid Common Lisp as well, so other interpreters can
;; run the same source. Run with bench/sections.sh bench/loops.lsp.

;; n x 100 passes of an inner DO inside an outer DO.
(defun nested-do (n)
  (let ((sum 0))
    (do ((i 0 (+ i 1)))
        ((= i n) sum)
      (do ((j 0 (+ j 1)))
          ((= j 100))
        (setq sum (+ sum 1))))))

;; The same shape written with PROG and GO.
(defun prog-go (n)
  (prog ((i 0) (j 0) (sum 0))
   outer
     (setq j 0)
   inner
     (setq sum (+ sum j))
     (setq j (+ j 1))
     (if (< j 100) (go inner))
     (setq i (+ i 1))
     (if (< i n) (go outer))
     (return sum)))

;; RETURN out of a DOLIST (and out of a DO* with a tag in its body).
(defun dolist-return (n)
  (let ((items '(1 2 3 4 5 6 7 8 9 10))
        (sum 0))
    (dotimes (i n sum)
      (setq sum (+ sum (dolist (x items 0)
                         (if (= x 7) (return x)))))
      (setq sum (+ sum (do* ((k 0 (+ k 1)))
                            (nil)
                          (if (= k 3) (return k))
                          (go next)
                          next))))))

;; A THROW from a called function to a CATCH around the call, every other pass.
(defun thrower (i)
  (if (evenp i) (throw 'tag i) (- i)))

(defun catch-throw (n)
  (let ((sum 0))
    (dotimes (i n sum)
      (setq sum (+ sum (catch 'tag (thrower i)))))))

;; An UNWIND-PROTECT left normally or by RETURN-FROM, every other pass.
(defun unwind-loop (n)
  (let ((count 0) (sum 0))
    (dotimes (i n (+ count sum))
      (block b
        (unwind-protect
            (if (evenp i) (return-from b nil) (setq sum (+ sum 1)))
          (setq count (+ count 1)))))))

(print (list 'nested-do (nested-do 20000)))
(print (list 'prog-go (prog-go 20000)))
(print (list 'dolist-return (dolist-return 200000)))
(print (list 'catch-throw (catch-throw 500000)))
(print (list 'unwind-loop (unwind-loop 500000)))
