;; Bignum arithmetic: exact factorials and their decimal text, a large power
;; printed, long multiplication, long division, greatest common divisors and
;; radix conversion both ways. Each section prints a checksum. Valid Common
;; Lisp as well, so other interpreters can run the same source. Run with
;; bench/sections.sh bench/bignum.lsp.

;; n! by repeated multiplication.
(defun fact (n)
  (let ((f 1))
    (dotimes (i n f)
      (setq f (* f (+ i 1))))))

;; The exact factorial of n, k times; the bit length of the last.
(defun fact-loop (n k)
  (let ((f 0))
    (dotimes (i k (integer-length f))
      (setq f (fact n)))))

;; The decimal text of n!, k times; its length.
(defun fact-text (n k)
  (let ((f (fact n)) (s ""))
    (dotimes (i k (length s))
      (setq s (format nil "~D" f)))))

;; (expt 3 e) computed and printed, k times; the length of the text.
(defun power-text (e k)
  (let ((s ""))
    (dotimes (i k (length s))
      (setq s (format nil "~D" (expt 3 e))))))

;; Products of two numbers of about d decimal digits, k times.
(defun multiply (e k)
  (let ((a (expt 3 e)) (b (expt 7 (floor (* e 9) 16))) (p 0))
    (dotimes (i k (integer-length p))
      (setq p (* a b)))))

;; Quotient and remainder of a long division, k times.
(defun divide (e k)
  (let ((a (expt 3 e)) (b (+ (expt 7 (floor e 3)) 12345)) (q 0))
    (dotimes (i k (integer-length q))
      (setq q (truncate a b)))))

;; Greatest common divisors of numbers with a large common factor.
(defun common (e k)
  (let ((a (* (expt 3 e) (expt 5 (floor e 2)) 7))
        (b (* (expt 3 (floor e 2)) (expt 5 e) 11))
        (g 0))
    (dotimes (i k (integer-length g))
      (setq g (gcd a b)))))

;; Text in base 36 and back: the printer under *PRINT-BASE*, the reader
;; under *READ-BASE*; the count of exact round trips.
(defun radix-trip (e k)
  (let ((x (expt 7 e)) (ok 0))
    (dotimes (i k ok)
      (let ((s (let ((*print-base* 36)) (format nil "~A" x))))
        (if (= x (let ((*read-base* 36)) (read (make-string-input-stream s))))
            (setq ok (+ ok 1)))))))

(print (list 'fact-3000 (fact-loop 3000 20)))
(print (list 'fact-3000-text (fact-text 3000 20)))
(print (list 'expt-3-20000-text (power-text 20000 20)))
(print (list 'multiply (multiply 60000 20)))
(print (list 'divide (divide 60000 20)))
(print (list 'gcd (common 3000 10)))
(print (list 'radix-36 (radix-trip 40 2000)))
