;; The macro characters and the # dispatch.
> '(a . b)
(A . B)
> '(a |.| b)
(A . B)
> '(. b)
error: invalid dotted pair
> '(a . b c)
error: invalid dotted pair
> '(a . b . c)
error: invalid dotted pair
> '()
NIL
> '( ; a comment
>> )
NIL
> ')
error: misplaced close paren
> (length "a\nb")
3
> (char "\101" 0)
#\A
> "\18"
error: invalid octal digit
> "\q\"\\"
"q\"\\"
> '#'car
(FUNCTION CAR)
> #(1 2 3)
#(1 2 3)
> (length #(1 . 2))
3
> '`(a ,b ,@c)
(BACKQUOTE (A (COMMA B) (COMMA-AT C)))
> (list #\a #\Space #\space #\Newline #\C-a #\C-@ #\Rubout #\M-Rubout #\()
(#\a #\Space #\Space #\Newline #\C-A #\C-@ #\Rubout #\M-Rubout #\()
> (list (char-int #\M-a) (char-int #\M-A) (char-int #\C-a))
(225 193 1)
> #\Foo
error: unknown character name - "FOO"
> '(1 #| a #| b |# c |# 2)
(1 2)
> (eq '#:foo '#:foo)
NIL
> (symbol-package '#:foo)
NIL
> '#.(list 1 2)
(1 2)
> #!
error: illegal character after # - #\!
;; Feature expressions.
> (setq *features* '(foo))
(FOO)
> '(#+foo 1 #-foo 2 #+(or bar foo) 3 #+(not foo) 4 #+(and foo bar) 5 #-(and) 6)
(1 3)
> '(#+bar (1 2 . nonsense:symbol) 7)
(7)
> '#+(xor foo) 1
error: bad feature - (XOR FOO)
