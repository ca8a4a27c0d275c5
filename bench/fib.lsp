; Doubly recursive Fibonacci: function calls, fixnum arithmetic, conditionals.
(defun fib (n) (if (< n 2) n (+ (fib (- n 1)) (fib (- n 2)))))
(print (fib 25))
