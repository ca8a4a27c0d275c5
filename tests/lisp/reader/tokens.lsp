;; The reader: tokens, escapes, readtable case and package qualifiers.
> 'abc
ABC
> '|abc|
|abc|
> '|a|b
|aB|
> '\12
\12
> (symbol-name '|12|)
"12"
> (symbol-name 'a\ b)
"A B"
> 'a\:b
A\:B
> :foo
:FOO
> ::foo
:FOO
> (eq :foo (intern "FOO" "KEYWORD"))
T
> 'tarvek::car
CAR
> 'lisp:car
CAR
> 'a:::b
error: too many :'s
> 'foo:
error: zero length name after ':'
> 'nosuch:x
error: package not found - "NOSUCH"
> 'user:nothing-exported
error: external symbol not found - "NOTHING-EXPORTED"
> '||
error: zero length name
> (symbol-name 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa)
"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
;; Readtable case.
> (setq *readtable-case* :invert)
:invert
> (list 'abc 'ABC 'Abc)
(abc ABC Abc)
> (list (symbol-name 'abc) (symbol-name 'ABC) (symbol-name 'Abc))
("ABC" "abc" "Abc")
> (setq *readtable-case* :preserve)
:PRESERVE
> (SYMBOL-NAME 'aBc)
"aBc"
> (SETQ *READTABLE-CASE* :DOWNCASE)
:|DOWNCASE|
> (|SYMBOL-NAME| 'ABC)
"abc"
> (|SETQ| |*READTABLE-CASE*| :|UPCASE|)
:UPCASE
> 'abc
ABC
;; An invalid character.
> (read (make-string-input-stream (string (int-char 1))))
error: illegal character - #\C-A
