;; DRIBBLE copies what the console writes and the lines it reads.
> (dribble "session.txt")
T
> (+ 1 2)
3
> (dribble)
NIL
> (let ((s (open "session.txt")) (lines nil)) (do ((l (read-line s nil) (read-line s nil))) ((null l) (close s) (reverse lines)) (setq lines (cons l lines))))
("T" "> (+ 1 2)" "3" "> (dribble)")
