;; Sorting and searching 10^5-element lists, vectors and strings. TIME
;; reports each phase; each phase also prints a checksum.
;; Run: build/tarvek bench/sort.lsp

(setq n 100000)

;; Pseudo-random fixnums below 1000003 from a linear congruential sequence.
(defun random-list (count)
  (let ((x 12345) (l nil))
    (dotimes (i count l)
      (setq x (rem (+ (* x 1103) 12345) 1000003))
      (setq l (cons x l)))))

(setq data (random-list n))
(setq data-vector (coerce data 'array))
(setq pairs (mapcar #'(lambda (x) (cons (rem x 100) x)) data))
(setq text (map 'string #'(lambda (x) (int-char (+ 97 (rem x 26)))) data))

(defun sorted-p (l) (every #'<= l (cdr l)))

(format t "sort list, #'<~%  ")
(time (setq r (sort (subseq data 0) #'<)))
(print (list (length r) (sorted-p r)))

(format t "~%sort list, closure predicate~%  ")
(time (setq r (sort (subseq data 0) #'(lambda (a b) (< a b)))))
(print (list (length r) (sorted-p r)))

(format t "~%stable-sort pairs, :key #'car~%  ")
(time (setq r (stable-sort (subseq pairs 0) #'< :key #'car)))
(print (list (length r) (sorted-p (mapcar #'car r))))

(format t "~%sort vector, #'<~%  ")
(time (setq r (sort data-vector #'<)))
(print (list (length r) (elt r 0) (elt r (- n 1))))

(format t "~%sort string, #'char<~%  ")
(time (setq r (sort text #'char<)))
(print (list (length r) (char r 0) (char r (- n 1))))

;; Searches for an absent item walk the whole sequence: 100 of them make
;; 10^7 element tests each.
(defun repeat-search (f) (let ((k 0)) (dotimes (i 100 k) (if (funcall f) (setq k (+ k 1))))))

(format t "~%member, absent item, 100 times~%  ")
(time (print (repeat-search #'(lambda () (member -1 data)))))

(format t "~%find in a list, absent item, 100 times~%  ")
(time (print (repeat-search #'(lambda () (find -1 data)))))

(format t "~%position in a vector, absent item, 100 times~%  ")
(time (print (repeat-search #'(lambda () (position -1 data-vector)))))

(format t "~%assoc, absent key, 100 times~%  ")
(time (print (repeat-search #'(lambda () (assoc -1 pairs)))))

(format t "~%find with :test #'=, absent item, 10 times~%  ")
(time (print (let ((k 0)) (dotimes (i 10 k) (if (find -1 data :test #'=) (setq k (+ k 1)))))))

(format t "~%count in a vector, 100 times~%  ")
(time (print (let ((k 0)) (dotimes (i 100 k) (setq k (+ k (count 7 data-vector)))))))

(format t "~%search for the last 3 elements of the list, 10 times~%  ")
(setq tail3 (nthcdr (- n 3) data))
(time (print (let ((k 0)) (dotimes (i 10 k) (setq k (search tail3 data))))))

(format t "~%remove-duplicates of 2000 elements~%  ")
(time (print (length (remove-duplicates (subseq data 0 2000)))))
(exit)
