;; types/strings: characters, their conversions, predicates and comparisons
> (list (char-int #\A) (int-char 97) (char-code #\a) (char-code (int-char 200)) (char-code (int-char 225)) (code-char 65) (code-char 200) (code-char -1))
(65 #\a 97 72 97 #\A NIL NIL)
> (int-char 256)
error: character code out of range - 256
> (int-char -1)
error: character code out of range - -1
> (char-int 65)
error: bad argument type - 65
> (code-char #\a)
error: bad argument type - #\a
;; predicates by the case table: letters 65-90, 192-214, 216-222 and their partners
> (list (upper-case-p #\A) (upper-case-p #\a) (lower-case-p #\a) (lower-case-p #\1) (both-case-p #\z) (both-case-p #\-))
(T NIL T NIL T NIL)
> (mapcar #'(lambda (c) (list (upper-case-p c) (lower-case-p c) (alpha-char-p c))) (list (int-char 192) (int-char 215) (int-char 224) (int-char 247) (int-char 255)))
((T NIL T) (NIL NIL NIL) (NIL T T) (NIL NIL NIL) (NIL NIL NIL))
> (list (alphanumericp #\a) (alphanumericp #\5) (alphanumericp #\_) (alpha-char-p #\5) (alphanumericp (int-char 233)))
(T T NIL NIL T)
> (list (char-upcase #\a) (char-upcase #\A) (char-upcase #\1) (char-downcase #\A) (char-int (char-upcase (int-char 233))) (char-int (char-downcase (int-char 215))))
(#\A #\A #\1 #\a 201 215)
> (upper-case-p "A")
error: bad argument type - "A"
;; DIGIT-CHAR-P and DIGIT-CHAR
> (list (digit-char-p #\7) (digit-char-p #\z 36) (digit-char-p #\8 8) (digit-char-p #\A 16) (digit-char-p #\g 16) (digit-char-p #\0 1) (digit-char-p #\-))
(7 35 NIL 10 NIL 0 NIL)
> (digit-char-p #\1 37)
error: radix out of range
> (digit-char-p #\1 0)
error: radix out of range
> (digit-char-p 1)
error: bad argument type - 1
> (list (digit-char 11 16) (digit-char 16 16) (digit-char 7) (digit-char -1) (digit-char 35 36) (digit-char 10))
(#\B NIL #\7 NIL #\Z NIL)
> (digit-char 1 'a)
error: radix out of range
> (digit-char #\1)
error: bad argument type - #\1
;; comparisons test neighbours only and stop at the first failing pair
> (list (char< #\a #\b #\c) (char< #\a #\c #\b) (char< #\a) (char/= #\a #\b #\a) (char= #\a #\a #\a) (char<= #\a #\a #\b) (char> #\c #\b #\b) (char>= #\c #\b #\b))
(T NIL T T T T NIL T)
> (list (char-equal #\A #\a) (char-lessp #\a #\B) (char-greaterp #\b #\A) (char-not-equal #\a #\A) (char-not-greaterp #\A #\a) (char-not-lessp #\a #\B))
(T T T NIL T NIL)
> (list (char< (int-char 200) #\a) (char< #\a (int-char 200)))
(NIL T)
> (char< #\b #\a 5)
NIL
> (char< #\a #\b 5)
error: bad argument type - 5
> (char=)
error: too few arguments
