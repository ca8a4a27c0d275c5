;; io: FORMAT - destinations, printing with padding, integers, floating point
;; and the layout directives
;; destinations: NIL collects a string, T writes on *STANDARD-OUTPUT*, a
;; string stream is used as it is
> (format nil "plain text")
"plain text"
> (format t "to ~A~%" 'standard-output)
to STANDARD-OUTPUT
NIL
> (progn (format t "a~%") (format t "b~%") 'done)
a
b
DONE
> (let ((s (make-string-output-stream))) (format s "~A-~A" 1 2) (format s "!") (get-output-stream-string s))
"1-2!"
> (format 5 "x")
error: bad argument type - 5
> (format nil 'x)
error: bad argument type - X
> (format)
error: too few arguments
> (format nil "~A")
error: too few arguments
;; ~A and ~S: mincol, colinc, minpad, padchar; "@" pads on the left, ":"
;; prints NIL as ()
> (format nil "~A ~S" "x" "x")
"x \"x\""
> (format nil "~5A|~5@A|~5,,,'*A|" 'ab 'ab 'ab)
"AB   |   AB|AB***|"
> (format nil "~6,3A|~,,3A|~2A|~0A|" 'ab 'ab 'abcd 'ab)
"AB      |AB   |ABCD|AB|"
> (format nil "~4,1,2,'.@A|" 'abcd)
"..ABCD|"
> (format nil "~:A ~A ~:S ~4:A|" nil nil nil nil)
"() NIL () ()  |"
> (format nil "~5S|~5@S|" "ab" #\a)
"\"ab\" |  #\\a|"
> (format nil "~0,1,0,32,5,6,7A" 'x)
"X"
> (format nil "~1,2,3,4,5,6,7,8A" 'x)
error: too many prefix parameters in format - "~1,2,3,4,5,6,7,8A"
;; integers: a FIXNUM by the C conversions, lower-case hexadecimal
> (format nil "~5D|~5,'0D|~@D|~@D|~D" 42 42 42 -42 0)
"   42|00042|+42|-42|0"
> (format nil "~X ~B ~O ~@X ~X ~@O ~O" 255 5 8 255 -255 8 -8)
"ff 101 10 +ff -ff +10 -10"
> (format nil "~O ~X ~D" -2147483648 -2147483648 -2147483648)
"-20000000000 -80000000 -2147483648"
> (format nil "~8R ~2R ~36R ~16R ~8@R" 8 5 35 -255 8)
"10 101 Z -FF +10"
> (format nil "~@B|~B|~5B|~5,5,'xR|~3,5,'.R|" 5 0 0 0 8)
"+101|0|    0|xxxx0|...22|"
> (format nil "~1R" 8)
error: bad radix specified - 1
> (format nil "~R" 8)
error: bad radix specified - -1
> (format nil "~37R" 8)
error: bad radix specified - 37
> (format nil "~1,2,3D" 1)
error: too many prefix parameters in format - "~1,2,3D"
> (format nil "~2,1,2,3R" 1)
error: too many prefix parameters in format - "~2,1,2,3R"
;; a BIGNUM: the digits of its conversion (upper case), "+" and sign counted
> (format nil "~D|~@D|~12,'*D|~X|~X" 4294967296 4294967296 -4294967296 3000000000 -4294967296)
"4294967296|+4294967296|*-4294967296|B2D05E00|-100000000"
;; anything else is printed as by ~A with the same mincol
> (format nil "~5D|~5X|~D|~3@D|" 'abc "s" 1.5 'a)
"ABC  |s    |1.5|A  |"
;; floating point: width, digits, padchar
> (format nil "~,2F|~F|~8,2F|~8,2,'0F|~,2@F" 3.14159 1 3.14159 3.14159 3.14159)
"3.14|1.000000|    3.14|00003.14|+3.14"
> (format nil "~,2E|~E|~G|~G|~,0F" 31415.9 1 0.5 100 3.7)
"3.14e+04|1.000000e+00|0.5|100.0|4.0"
> (format nil "~F ~5F|" 'abc 'abc)
"ABC ABC  |"
> (format nil "~1,2,3,4F" 1.0)
error: too many prefix parameters in format - "~1,2,3,4F"
;; long texts are produced in full: ~F up to 1e100, digits up to 256
> (format nil "~F" 1e100)
"10000000000000000159028911097599180468360808563945281389781327557747838772170381060813469985856815104.000000"
> (format nil "~F" 1e101)
"1.000000e+101"
> (length (format nil "~,256F" 1e100))
358
> (length (format nil "~300,256,'*F" -1e100))
359
> (length (format nil "~,256E" 1e100))
263
> (format nil "~,256G" 0.1)
"0.1000000000000000055511151231257827021181583404541015625"
;; a # parameter is not limited: 601 digits
> (defun nils (n) (let ((l nil)) (dotimes (i n) (setq l (cons nil l))) l))
NILS
> (list (length (apply #'format nil "~,#F" 1 (nils 600))) (length (apply #'format nil "~,#E|" 1 (nils 600))))
(603 608)
;; ~% ~& ~| ~~ with their counts
> (format nil "a~%b~2%c~0%d")
"a
b

cd"
> (format nil "~~|~3~|~0~")
"~|~~~|~"
> (length (format nil "~|~3|~0|"))
4
> (format nil "a~&b~&~&c")
"a
b
c"
> (format nil "~2&x")
"
x"
> (format nil "x~2&y")
"x

y"
;; ~T: absolute and relative tabulation from the stream's column
> (format nil "ab~5Tc|~0Tx|~,4T*")
"ab   c| x|   *"
> (format nil "abcdef~3,4Tx")
"abcdef x"
> (format nil "abcdefg~3,4Tx")
"abcdefg    x"
> (format nil "abc~3,0Tx~1,0@Ty")
"abcx y"
> (format nil "ab~2,5@Tx")
"ab   x"
;; ~ followed by a newline skips the newline and the blanks after it; ":"
;; keeps the blanks, "@" writes the newline
> (format nil "a~
>>      b")
"ab"
> (format nil "a~:
>>   b")
"a  b"
> (format nil "a~@
>>   b")
"a
b"
;; directive characters in either case, parameters from arguments
> (format nil "~a ~s ~x ~vD| ~#D|" 'x "y" 255 4 7 1 2)
"X \"y\" ff    7|  1|"
> (length (format nil "~v,'0D" 1000 5))
256
> (format nil "~v,'0D|" -3 5)
"5|"
> (format nil "~vD" 'x 5)
error: bad argument type - X
> (format nil "~'*5D" 1)
error: unknown format directive - "5D"
