;; Hash-table benchmark: 10^5 keys of fixnums, symbols and strings are
;; inserted into a table and looked up again; TIME reports each phase.
;; Run: build/tarvek bench/hash.lsp

(setq fixnum-keys (let (l) (dotimes (i 100000) (setq l (cons i l))) l))
(setq string-keys (mapcar (lambda (i) (format nil "key~D" i)) fixnum-keys))
(setq symbol-keys (mapcar #'intern string-keys))

(defun bench-table (name keys test size)
  (let ((table (make-hash-table :size size :test test)))
    (format t "~A, ~D buckets~%" name size)
    (format t "  insert: ")
    (time (dolist (k keys) (setf (gethash k table) k)))
    (format t "  lookup: ")
    (time (dolist (k keys) (gethash k table)))
    (hash-table-count table)))

(dolist (size '(100003 1009))
  (bench-table "fixnums, EQL" fixnum-keys #'eql size)
  (bench-table "symbols, EQL" symbol-keys #'eql size)
  (bench-table "strings, EQUAL" string-keys #'equal size))
(exit)
