;; Host services: timing, running programs, reading keys.
> (time (values 1 2))
The evaluation took 0.00 seconds.
1
2
> (time)
error: too few arguments
> (list (integerp (get-internal-run-time)) (integerp (get-internal-real-time)) internal-time-units-per-second)
(T T 1000)
> (get-internal-run-time 1)
error: too many arguments
> (system "exit 3")
T
> (system "echo from-the-shell")
from-the-shell
T
> (system 5)
error: bad argument type - 5
> (system "a" "b")
error: too many arguments
> (get-key)
97
> a
