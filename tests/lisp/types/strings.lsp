;; types/strings: the twelve comparisons, case conversion, trimming, STRING, CHAR
> (list (string< "abc" "abd") (string< "ab" "abc") (string< "abc" "abc") (string<= "abc" "abc") (string< "abd" "abc"))
(2 2 NIL 3 NIL)
> (list (string= "abc" "abc") (string= "abc" "abd") (string= "ab" "abc") (string/= "abc" "abd") (string/= "abc" "abc") (string/= "ab" "abc"))
(T NIL NIL 2 NIL 2)
> (list (string> "abd" "abc") (string> "abc" "ab") (string> "ab" "abc") (string>= "abc" "abc") (string>= "ab" "abc") (string<= "abc" "ab"))
(2 2 NIL 3 NIL NIL)
> (list (string= "abc" "xabcx" :start2 1 :end2 4) (string= "abc" "xabcx" :start2 1) (string< "xab" "ac" :start1 1) (string= 'abc "ABC") (string< "" "a") (string= "" ""))
(T NIL 2 T 0 T)
;; the index is counted from the start of string1, not from :START1
> (list (string/= "xxabc" "abd" :start1 2) (string< "aaa" "aab" :start1 1 :start2 1) (string> "zb" "a" :start1 1 :end2 0))
(4 2 1)
;; codes compare as unsigned bytes
> (string< "a" (string (int-char 200)))
0
;; the case-ignoring versions fold upper-case letters to lower case
> (list (string-equal "ABC" "abc") (string-lessp "a" "B") (string-greaterp "B" "a") (string-not-equal "ab" "AB") (string-not-greaterp "AB" "abc") (string-not-lessp "b" "A"))
(T 0 0 NIL 2 0)
> (list (string-lessp "[" "A") (string< "[" "A") (string-equal (string (int-char 192)) (string (int-char 224))))
(0 NIL T)
> (string= "abc" "abc" :end1 5)
error: string index out of bounds - 5
> (string= "abc" "abc" :start1 2 :end1 1)
error: starting index error - 2
> (string= "abc" "abc" :start2 -1)
error: string index out of bounds - -1
> (string= "abc" "abc" :start1 'x)
error: bad argument type - X
> (string= "abc" "abc" :end2 nil)
T
> (string= "abc" 5)
error: bad argument type - 5
> (string= "abc" "abc" :start 1)
error: too many arguments
> (string= "abc")
error: too few arguments
;; case conversion: the copying versions take designators, the N-versions strings
> (list (string-upcase "hello" :start 1 :end 3) (string-downcase "HeLLo") (string-capitalize "hello world-wide 2nd") (string-upcase 'abc))
("hELlo" "hello" "Hello World-Wide 2Nd" "ABC")
> (map 'list #'char-int (string-capitalize (concatenate 'string (list (int-char 233) (int-char 201) #\space (int-char 201)))))
(201 233 32 201)
> (list (string-capitalize "oNE tWO" :start 4) (string-downcase "ABC" :end 1) (string-upcase "" ) (string-capitalize "a1b c"))
("oNE Two" "aBC" "" "A1B C")
> (let* ((s (string-downcase "ABC")) (r (string-upcase s))) (list r s (eq r s)))
("ABC" "abc" NIL)
> (let* ((s (string-downcase "ABCD")) (a (eq (nstring-upcase s :start 2) s)) (b (subseq s 0)) (c (subseq (nstring-capitalize s) 0)) (d (nstring-downcase s :end 1))) (list a b c d))
(T "abCD" "Abcd" "abcd")
> (nstring-upcase 'abc)
error: bad argument type - ABC
> (string-upcase 5)
error: bad argument type - 5
> (string-upcase "abc" :start 4)
error: string index out of bounds - 4
> (string-upcase "abc" :start 2 :end 1)
error: starting index error - 2
;; trimming: the bag is a string designator
> (list (string-trim " x" " xaxbx ") (string-left-trim " " "  a  ") (string-right-trim " " "  a  ") (string-trim "" "ab") (string-trim "ab" "abba") (string-trim 'a "AbA"))
("axb" "a  " "  a" "ab" "" "b")
> (let* ((s (string-downcase "AB")) (r (string-trim "" s))) (list r (eq r s)))
("ab" NIL)
> (list (string-trim nil "NILxNIL") (string-left-trim "ab" 'abc) (string-right-trim "" ""))
("x" "ABC" "")
> (string-trim '(#\a) "abc")
error: bad argument type - (#\a)
;; STRING and CHAR
> (list (string 65) (string #\a) (string 'foo) (string "x") (string 321) (eq (string 'foo) (symbol-name 'foo)))
("A" "a" "FOO" "x" "A" T)
> (let ((s "abc")) (eq (string s) s))
T
> (string 1.5)
error: bad argument type - 1.5
> (list (char "abc" 0) (char "abc" 2))
(#\a #\c)
> (char "abc" 3)
error: index out of range - 3
> (char "abc" -1)
error: index out of range - -1
> (char 'abc 0)
error: bad argument type - ABC
