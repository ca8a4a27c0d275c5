// The built-in function table: every built-in in index order. The order is
// part of the workspace-image format and must never change.
#include "startup/function_table.h"

#include "startup/builtins.h"

#include <iterator>

// Maps a built-in's index to its Lisp name, its kind flags and its C++ handler. A Handler has no
// parameters, so a built-in's arguments do not travel through the C++ call itself. A handler does
// not identify a row: QUOTE and IDENTITY share sf_quote and differ only in kind, and SORT and
// STABLE-SORT share fn_sort. Related rows instantiate one template, as CADR does with
// fn_cxr<'a','d'>, its letters in name order. Rows 0 to 16 have no name yet hold their index, so a
// scan must not stop at the first null name; only the terminator has a null handler.
const FunctionEntry function_table[] = {
    {nullptr, SUBR, rm_sharp},  // 0
    {nullptr, SUBR, rm_quote},  // 1
    {nullptr, SUBR, rm_string},  // 2
    {nullptr, SUBR, rm_backquote},  // 3
    {nullptr, SUBR, rm_comma},  // 4
    {nullptr, SUBR, rm_open_paren},  // 5
    {nullptr, SUBR, rm_close_paren},  // 6
    {nullptr, SUBR, rm_comment},  // 7
    {nullptr, SUBR, fn_placeholder},  // 8
    {nullptr, SUBR, fn_placeholder},  // 9
    {nullptr, SUBR, clmeth_new},  // 10
    {nullptr, SUBR, clmeth_isnew},  // 11
    {nullptr, SUBR, clmeth_answer},  // 12
    {nullptr, SUBR, obmeth_isnew},  // 13
    {nullptr, SUBR, obmeth_class},  // 14
    {nullptr, SUBR, obmeth_show},  // 15
    {nullptr, SUBR, obmeth_prin1},  // 16
    {"EVAL", SUBR | MV, fn_eval},  // 17
    {"APPLY", SUBR | MV, fn_apply},  // 18
    {"FUNCALL", SUBR | MV, fn_funcall},  // 19
    {"QUOTE", FSUBR, sf_quote},  // 20
    {"IDENTITY", SUBR, sf_quote},  // 21
    {"FUNCTION", FSUBR, sf_function},  // 22
    {"COMPLEMENT", SUBR, fn_complement},  // 23
    {"BACKQUOTE", FSUBR, sf_backquote},  // 24
    {"LAMBDA", FSUBR, sf_lambda},  // 25
    {"SET", SUBR, fn_set},  // 26
    {"SETQ", FSUBR, sf_setq},  // 27
    {"SETF", FSUBR, sf_setf},  // 28
    {"DEFUN", FSUBR, sf_defun},  // 29
    {"DEFMACRO", FSUBR, sf_defmacro},  // 30
    {"GENSYM", SUBR, fn_gensym},  // 31
    {"MAKE-SYMBOL", SUBR, fn_make_symbol},  // 32
    {"INTERN", SUBR | MV, fn_intern},  // 33
    {"SYMBOL-NAME", SUBR, fn_symbol_name},  // 34
    {"SYMBOL-VALUE", SUBR, fn_symbol_value},  // 35
    {"SYMBOL-PLIST", SUBR, fn_symbol_plist},  // 36
    {"GET", SUBR, fn_get},  // 37
    {"GETF", SUBR, fn_getf},  // 38
    {"PUTPROP", SUBR, fn_putprop},  // 39
    {"REMPROP", SUBR, fn_remprop},  // 40
    {"HASH", SUBR, fn_hash},  // 41
    {"MAKE-ARRAY", SUBR, fn_make_array},  // 42
    {"AREF", SUBR, fn_aref},  // 43
    {"CAR", SUBR, fn_cxr<'a'>},  // 44
    {"CDR", SUBR, fn_cxr<'d'>},  // 45
    {"CAAR", SUBR, fn_cxr<'a','a'>},  // 46
    {"CADR", SUBR, fn_cxr<'a','d'>},  // 47
    {"CDAR", SUBR, fn_cxr<'d','a'>},  // 48
    {"CDDR", SUBR, fn_cxr<'d','d'>},  // 49
    {"CAAAR", SUBR, fn_cxr<'a','a','a'>},  // 50
    {"CAADR", SUBR, fn_cxr<'a','a','d'>},  // 51
    {"CADAR", SUBR, fn_cxr<'a','d','a'>},  // 52
    {"CADDR", SUBR, fn_cxr<'a','d','d'>},  // 53
    {"CDAAR", SUBR, fn_cxr<'d','a','a'>},  // 54
    {"CDADR", SUBR, fn_cxr<'d','a','d'>},  // 55
    {"CDDAR", SUBR, fn_cxr<'d','d','a'>},  // 56
    {"CDDDR", SUBR, fn_cxr<'d','d','d'>},  // 57
    {"CAAAAR", SUBR, fn_cxr<'a','a','a','a'>},  // 58
    {"CAAADR", SUBR, fn_cxr<'a','a','a','d'>},  // 59
    {"CAADAR", SUBR, fn_cxr<'a','a','d','a'>},  // 60
    {"CAADDR", SUBR, fn_cxr<'a','a','d','d'>},  // 61
    {"CADAAR", SUBR, fn_cxr<'a','d','a','a'>},  // 62
    {"CADADR", SUBR, fn_cxr<'a','d','a','d'>},  // 63
    {"CADDAR", SUBR, fn_cxr<'a','d','d','a'>},  // 64
    {"CADDDR", SUBR, fn_cxr<'a','d','d','d'>},  // 65
    {"CDAAAR", SUBR, fn_cxr<'d','a','a','a'>},  // 66
    {"CDAADR", SUBR, fn_cxr<'d','a','a','d'>},  // 67
    {"CDADAR", SUBR, fn_cxr<'d','a','d','a'>},  // 68
    {"CDADDR", SUBR, fn_cxr<'d','a','d','d'>},  // 69
    {"CDDAAR", SUBR, fn_cxr<'d','d','a','a'>},  // 70
    {"CDDADR", SUBR, fn_cxr<'d','d','a','d'>},  // 71
    {"CDDDAR", SUBR, fn_cxr<'d','d','d','a'>},  // 72
    {"CDDDDR", SUBR, fn_cxr<'d','d','d','d'>},  // 73
    {"CONS", SUBR, fn_cons},  // 74
    {"LIST", SUBR, fn_list},  // 75
    {"LIST*", SUBR, fn_list_star},  // 76
    {"APPEND", SUBR, fn_append},  // 77
    {"REVERSE", SUBR, fn_reverse},  // 78
    {"LAST", SUBR, fn_last},  // 79
    {"NTH", SUBR, fn_nth},  // 80
    {"NTHCDR", SUBR, fn_nthcdr},  // 81
    {"MEMBER", SUBR, fn_member},  // 82
    {"ASSOC", SUBR, fn_assoc},  // 83
    {"SUBST", SUBR, fn_subst},  // 84
    {"SUBLIS", SUBR, fn_sublis},  // 85
    {"NSUBST", SUBR, fn_nsubst},  // 86
    {"NSUBST-IF", SUBR, fn_nsubst_if},  // 87
    {"NSUBST-IF-NOT", SUBR, fn_nsubst_if_not},  // 88
    {"NSUBLIS", SUBR, fn_nsublis},  // 89
    {"REMOVE", SUBR, fn_remove},  // 90
    {"LENGTH", SUBR, fn_length},  // 91
    {"LIST-LENGTH", SUBR, fn_list_length},  // 92
    {"MAPC", SUBR, fn_mapc},  // 93
    {"MAPCAR", SUBR, fn_mapcar},  // 94
    {"MAPL", SUBR, fn_mapl},  // 95
    {"MAPLIST", SUBR, fn_maplist},  // 96
    {"MAPCAN", SUBR, fn_mapcan},  // 97
    {"MAPCON", SUBR, fn_mapcon},  // 98
    {"RPLACA", SUBR, fn_rplaca},  // 99
    {"RPLACD", SUBR, fn_rplacd},  // 100
    {"NCONC", SUBR, fn_nconc},  // 101
    {"DELETE", SUBR, fn_delete},  // 102
    {"ATOM", SUBR, fn_atom},  // 103
    {"SYMBOLP", SUBR, fn_symbolp},  // 104
    {"NUMBERP", SUBR, fn_numberp},  // 105
    {"BOUNDP", SUBR, fn_boundp},  // 106
    {"NULL", SUBR, fn_null},  // 107
    {"LISTP", SUBR, fn_listp},  // 108
    {"CONSP", SUBR, fn_consp},  // 109
    {"MINUSP", SUBR, fn_minusp},  // 110
    {"ZEROP", SUBR, fn_zerop},  // 111
    {"PLUSP", SUBR, fn_plusp},  // 112
    {"EVENP", SUBR, fn_evenp},  // 113
    {"ODDP", SUBR, fn_oddp},  // 114
    {"EQ", SUBR, fn_eq},  // 115
    {"EQL", SUBR, fn_eql},  // 116
    {"EQUAL", SUBR, fn_equal},  // 117
    {"COND", FSUBR | MV, sf_cond},  // 118
    {"CASE", FSUBR | MV, sf_case},  // 119
    {"AND", FSUBR | MV, sf_and},  // 120
    {"OR", FSUBR | MV, sf_or},  // 121
    {"LET", FSUBR | MV, sf_let},  // 122
    {"LET*", FSUBR | MV, sf_let_star},  // 123
    {"IF", FSUBR | MV, sf_if},  // 124
    {"PROG", FSUBR | MV, sf_prog},  // 125
    {"PROG*", FSUBR | MV, sf_prog_star},  // 126
    {"PROG1", FSUBR, sf_prog1},  // 127
    {"PROG2", FSUBR, sf_prog2},  // 128
    {"PROGN", FSUBR | MV, sf_progn},  // 129
    {"GO", FSUBR, sf_go},  // 130
    {"RETURN", FSUBR, sf_return},  // 131
    {"DO", FSUBR | MV, sf_do},  // 132
    {"DO*", FSUBR | MV, sf_do_star},  // 133
    {"DOLIST", FSUBR | MV, sf_dolist},  // 134
    {"DOTIMES", FSUBR | MV, sf_dotimes},  // 135
    {"CATCH", FSUBR | MV, sf_catch},  // 136
    {"THROW", FSUBR, sf_throw},  // 137
    {"ERROR", SUBR, fn_error},  // 138
    {"CERROR", SUBR, fn_cerror},  // 139
    {"BREAK", SUBR, fn_break},  // 140
    {"CLEAN-UP", SUBR, fn_clean_up},  // 141
    {"TOP-LEVEL", SUBR, fn_top_level},  // 142
    {"CONTINUE", SUBR, fn_continue},  // 143
    {"ERRSET", FSUBR, sf_errset},  // 144
    {"BAKTRACE", SUBR, fn_baktrace},  // 145
    {"EVALHOOK", SUBR | MV, fn_evalhook},  // 146
    {"TRUNCATE", SUBR | MV, fn_truncate},  // 147
    {"FLOAT", SUBR, fn_float},  // 148
    {"+", SUBR, fn_add},  // 149
    {"-", SUBR, fn_sub},  // 150
    {"*", SUBR, fn_mul},  // 151
    {"/", SUBR, fn_div},  // 152
    {"1+", SUBR, fn_1_plus},  // 153
    {"1-", SUBR, fn_1_minus},  // 154
    {"REM", SUBR, fn_rem},  // 155
    {"MIN", SUBR, fn_min},  // 156
    {"MAX", SUBR, fn_max},  // 157
    {"ABS", SUBR, fn_abs},  // 158
    {"SIN", SUBR, fn_sin},  // 159
    {"COS", SUBR, fn_cos},  // 160
    {"TAN", SUBR, fn_tan},  // 161
    {"EXPT", SUBR, fn_expt},  // 162
    {"EXP", SUBR, fn_exp},  // 163
    {"SQRT", SUBR, fn_sqrt},  // 164
    {"RANDOM", SUBR, fn_random},  // 165
    {"LOGAND", SUBR, fn_logop<LOG_AND>},  // 166
    {"LOGIOR", SUBR, fn_logop<LOG_IOR>},  // 167
    {"LOGXOR", SUBR, fn_logop<LOG_XOR>},  // 168
    {"LOGNOT", SUBR, fn_lognot},  // 169
    {"LOGEQV", SUBR, fn_logop<LOG_EQV>},  // 170
    {"LOGNAND", SUBR, fn_logop<LOG_NAND>},  // 171
    {"LOGNOR", SUBR, fn_logop<LOG_NOR>},  // 172
    {"LOGANDC1", SUBR, fn_logop<LOG_ANDC1>},  // 173
    {"LOGANDC2", SUBR, fn_logop<LOG_ANDC2>},  // 174
    {"LOGORC1", SUBR, fn_logop<LOG_ORC1>},  // 175
    {"LOGORC2", SUBR, fn_logop<LOG_ORC2>},  // 176
    {"LOGTEST", SUBR, fn_logtest},  // 177
    {"LOGBITP", SUBR, fn_logbitp},  // 178
    {"LOGCOUNT", SUBR, fn_logcount},  // 179
    {"INTEGER-LENGTH", SUBR, fn_integer_length},  // 180
    {"ASH", SUBR, fn_ash},  // 181
    {"<", SUBR, fn_num_compare<CMP_LT>},  // 182
    {"<=", SUBR, fn_num_compare<CMP_LE>},  // 183
    {"=", SUBR, fn_num_compare<CMP_EQ>},  // 184
    {"/=", SUBR, fn_num_compare<CMP_NE>},  // 185
    {">=", SUBR, fn_num_compare<CMP_GE>},  // 186
    {">", SUBR, fn_num_compare<CMP_GT>},  // 187
    {"CONCATENATE", SUBR, fn_concatenate},  // 188
    {"SUBSEQ", SUBR, fn_subseq},  // 189
    {"STRING", SUBR, fn_string},  // 190
    {"CHAR", SUBR, fn_char},  // 191
    {"READ", SUBR, fn_read},  // 192
    {"READ-PRESERVING-WHITESPACE", SUBR, fn_read_preserving_whitespace},  // 193
    {"PRINT", SUBR, fn_print},  // 194
    {"PRIN1", SUBR, fn_prin1},  // 195
    {"PRINC", SUBR, fn_princ},  // 196
    {"TERPRI", SUBR, fn_terpri},  // 197
    {"FLATSIZE", SUBR, fn_flatsize},  // 198
    {"FLATC", SUBR, fn_flatc},  // 199
    {"OPEN", SUBR, fn_open},  // 200
    {"FORMAT", SUBR, fn_format},  // 201
    {"CLOSE", SUBR, fn_close},  // 202
    {"READ-CHAR", SUBR, fn_read_char},  // 203
    {"PEEK-CHAR", SUBR, fn_peek_char},  // 204
    {"WRITE-CHAR", SUBR, fn_write_char},  // 205
    {"READ-LINE", SUBR, fn_read_line},  // 206
    {"LOAD", SUBR, fn_load},  // 207
    {"DRIBBLE", SUBR, fn_dribble},  // 208
    {"GC", SUBR, fn_gc},  // 209
    {"EXPAND", SUBR, fn_expand},  // 210
    {"ALLOC", SUBR, fn_alloc},  // 211
    {"ROOM", SUBR, fn_room},  // 212
    {"SAVE", SUBR, fn_save},  // 213
    {"RESTORE", SUBR, fn_restore},  // 214
    {"TYPE-OF", SUBR, fn_type_of},  // 215
    {"EXIT", SUBR, fn_exit},  // 216
    {"PEEK", SUBR, fn_peek},  // 217
    {"POKE", SUBR, fn_poke},  // 218
    {"ADDRESS-OF", SUBR, fn_address_of},  // 219
    {"VECTOR", SUBR, fn_vector},  // 220
    {"BLOCK", FSUBR | MV, sf_block},  // 221
    {"RETURN-FROM", FSUBR, sf_return_from},  // 222
    {"TAGBODY", FSUBR, sf_tagbody},  // 223
    {"PSETQ", FSUBR, sf_psetq},  // 224
    {"PSETF", FSUBR, sf_psetf},  // 225
    {"FLET", FSUBR | MV, sf_flet},  // 226
    {"LABELS", FSUBR | MV, sf_labels},  // 227
    {"MACROLET", FSUBR | MV, sf_macrolet},  // 228
    {"UNWIND-PROTECT", FSUBR | MV, sf_unwind_protect},  // 229
    {"PPRINT", SUBR | MV, fn_pprint},  // 230
    {"STRING<", SUBR, fn_string_compare<CMP_LT, false>},  // 231
    {"STRING<=", SUBR, fn_string_compare<CMP_LE, false>},  // 232
    {"STRING=", SUBR, fn_string_compare<CMP_EQ, false>},  // 233
    {"STRING/=", SUBR, fn_string_compare<CMP_NE, false>},  // 234
    {"STRING>=", SUBR, fn_string_compare<CMP_GE, false>},  // 235
    {"STRING>", SUBR, fn_string_compare<CMP_GT, false>},  // 236
    {"STRING-LESSP", SUBR, fn_string_compare<CMP_LT, true>},  // 237
    {"STRING-NOT-GREATERP", SUBR, fn_string_compare<CMP_LE, true>},  // 238
    {"STRING-EQUAL", SUBR, fn_string_compare<CMP_EQ, true>},  // 239
    {"STRING-NOT-EQUAL", SUBR, fn_string_compare<CMP_NE, true>},  // 240
    {"STRING-NOT-LESSP", SUBR, fn_string_compare<CMP_GE, true>},  // 241
    {"STRING-GREATERP", SUBR, fn_string_compare<CMP_GT, true>},  // 242
    {"INTEGERP", SUBR, fn_integerp},  // 243
    {"FLOATP", SUBR, fn_floatp},  // 244
    {"STRINGP", SUBR, fn_stringp},  // 245
    {"ARRAYP", SUBR, fn_arrayp},  // 246
    {"STREAMP", SUBR, fn_streamp},  // 247
    {"OBJECTP", SUBR, fn_objectp},  // 248
    {"STRING-UPCASE", SUBR, fn_string_upcase},  // 249
    {"STRING-DOWNCASE", SUBR, fn_string_downcase},  // 250
    {"STRING-CAPITALIZE", SUBR, fn_string_capitalize},  // 251
    {"NSTRING-UPCASE", SUBR, fn_nstring_upcase},  // 252
    {"NSTRING-DOWNCASE", SUBR, fn_nstring_downcase},  // 253
    {"NSTRING-CAPITALIZE", SUBR, fn_nstring_capitalize},  // 254
    {"STRING-TRIM", SUBR, fn_string_trim},  // 255
    {"STRING-LEFT-TRIM", SUBR, fn_string_left_trim},  // 256
    {"STRING-RIGHT-TRIM", SUBR, fn_string_right_trim},  // 257
    {"WHEN", FSUBR | MV, sf_when},  // 258
    {"UNLESS", FSUBR | MV, sf_unless},  // 259
    {"LOOP", FSUBR | MV, sf_loop},  // 260
    {"SYMBOL-FUNCTION", SUBR, fn_symbol_function},  // 261
    {"FBOUNDP", SUBR, fn_fboundp},  // 262
    {"SEND", SUBR | MV, fn_send},  // 263
    {"SEND-SUPER", SUBR | MV, fn_send_super},  // 264
    {"PROGV", FSUBR | MV, sf_progv},  // 265
    {"CHARACTERP", SUBR, fn_characterp},  // 266
    {"CHAR-INT", SUBR, fn_char_int},  // 267
    {"INT-CHAR", SUBR, fn_int_char},  // 268
    {"READ-BYTE", SUBR, fn_read_byte},  // 269
    {"WRITE-BYTE", SUBR, fn_write_byte},  // 270
    {"MAKE-STRING-INPUT-STREAM", SUBR, fn_make_string_input_stream},  // 271
    {"MAKE-STRING-OUTPUT-STREAM", SUBR, fn_make_string_output_stream},  // 272
    {"GET-OUTPUT-STREAM-STRING", SUBR, fn_get_output_stream_string},  // 273
    {"GET-OUTPUT-STREAM-LIST", SUBR, fn_get_output_stream_list},  // 274
    {"GCD", SUBR, fn_gcd},  // 275
    {"GET-LAMBDA-EXPRESSION", SUBR | MV, fn_get_lambda_expression},  // 276
    {"MACROEXPAND", SUBR | MV, fn_macroexpand},  // 277
    {"MACROEXPAND-1", SUBR | MV, fn_macroexpand_1},  // 278
    {"CHAR<", SUBR, fn_char_compare<CMP_LT, false>},  // 279
    {"CHAR<=", SUBR, fn_char_compare<CMP_LE, false>},  // 280
    {"CHAR=", SUBR, fn_char_compare<CMP_EQ, false>},  // 281
    {"CHAR/=", SUBR, fn_char_compare<CMP_NE, false>},  // 282
    {"CHAR>=", SUBR, fn_char_compare<CMP_GE, false>},  // 283
    {"CHAR>", SUBR, fn_char_compare<CMP_GT, false>},  // 284
    {"CHAR-LESSP", SUBR, fn_char_compare<CMP_LT, true>},  // 285
    {"CHAR-NOT-GREATERP", SUBR, fn_char_compare<CMP_LE, true>},  // 286
    {"CHAR-EQUAL", SUBR, fn_char_compare<CMP_EQ, true>},  // 287
    {"CHAR-NOT-EQUAL", SUBR, fn_char_compare<CMP_NE, true>},  // 288
    {"CHAR-NOT-LESSP", SUBR, fn_char_compare<CMP_GE, true>},  // 289
    {"CHAR-GREATERP", SUBR, fn_char_compare<CMP_GT, true>},  // 290
    {"UPPER-CASE-P", SUBR, fn_upper_case_p},  // 291
    {"LOWER-CASE-P", SUBR, fn_lower_case_p},  // 292
    {"BOTH-CASE-P", SUBR, fn_both_case_p},  // 293
    {"DIGIT-CHAR-P", SUBR, fn_digit_char_p},  // 294
    {"ALPHANUMERICP", SUBR, fn_alphanumericp},  // 295
    {"ALPHA-CHAR-P", SUBR, fn_alpha_char_p},  // 296
    {"CHAR-UPCASE", SUBR, fn_char_upcase},  // 297
    {"CHAR-DOWNCASE", SUBR, fn_char_downcase},  // 298
    {"DIGIT-CHAR", SUBR, fn_digit_char},  // 299
    {"CHAR-CODE", SUBR, fn_char_code},  // 300
    {"CODE-CHAR", SUBR, fn_code_char},  // 301
    {"ENDP", SUBR, fn_endp},  // 302
    {"REMOVE-IF", SUBR, fn_remove_if},  // 303
    {"REMOVE-IF-NOT", SUBR, fn_remove_if_not},  // 304
    {"DELETE-IF", SUBR, fn_delete_if},  // 305
    {"DELETE-IF-NOT", SUBR, fn_delete_if_not},  // 306
    {"TRACE", FSUBR, sf_trace},  // 307
    {"UNTRACE", FSUBR, sf_untrace},  // 308
    {"SORT", SUBR, fn_sort},  // 309
    {"STABLE-SORT", SUBR, fn_sort},  // 310
    {"SUBSTITUTE", SUBR, fn_substitute},  // 311
    {"SUBSTITUTE-IF", SUBR, fn_substitute_if},  // 312
    {"SUBSTITUTE-IF-NOT", SUBR, fn_substitute_if_not},  // 313
    {"NSUBSTITUTE", SUBR, fn_nsubstitute},  // 314
    {"NSUBSTITUTE-IF", SUBR, fn_nsubstitute_if},  // 315
    {"NSUBSTITUTE-IF-NOT", SUBR, fn_nsubstitute_if_not},  // 316
    {"GENERIC", SUBR, fn_generic},  // 317
    {"TIME", FSUBR | MV, sf_time},  // 318
    {"GET-INTERNAL-RUN-TIME", SUBR, fn_get_internal_run_time},  // 319
    {"GET-INTERNAL-REAL-TIME", SUBR, fn_get_internal_real_time},  // 320
    {"COUNT", SUBR, fn_count},  // 321
    {"FIND", SUBR, fn_find},  // 322
    {"POSITION", SUBR, fn_position},  // 323
    {"COUNT-IF", SUBR, fn_count_if},  // 324
    {"FIND-IF", SUBR, fn_find_if},  // 325
    {"POSITION-IF", SUBR, fn_position_if},  // 326
    {"COUNT-IF-NOT", SUBR, fn_count_if_not},  // 327
    {"FIND-IF-NOT", SUBR, fn_find_if_not},  // 328
    {"POSITION-IF-NOT", SUBR, fn_position_if_not},  // 329
    {"COERCE", SUBR, fn_coerce},  // 330
    {"ELT", SUBR, fn_elt},  // 331
    {"SEARCH", SUBR, fn_search},  // 332
    {"MAP", SUBR, fn_map},  // 333
    {"MAP-INTO", SUBR, fn_map_into},  // 334
    {"SOME", SUBR, fn_some},  // 335
    {"EVERY", SUBR, fn_every},  // 336
    {"NOTANY", SUBR, fn_notany},  // 337
    {"NOTEVERY", SUBR, fn_notevery},  // 338
    {"FILE-POSITION", SUBR, fn_file_position},  // 339
    {"FILE-LENGTH", SUBR, fn_file_length},  // 340
    {"FRESH-LINE", SUBR, fn_fresh_line},  // 341
    {"OPEN-STREAM-P", SUBR, fn_open_stream_p},  // 342
    {"INPUT-STREAM-P", SUBR, fn_input_stream_p},  // 343
    {"OUTPUT-STREAM-P", SUBR, fn_output_stream_p},  // 344
    {"TRUENAME", SUBR, fn_truename},  // 345
    {"DELETE-FILE", SUBR, fn_delete_file},  // 346
    {"DEFSTRUCT", FSUBR, sf_defstruct},  // 347
    {"%STRUCT-TYPE-P", SUBR, fn_pct_struct_type_p},  // 348
    {"%MAKE-STRUCT", SUBR, fn_pct_make_struct},  // 349
    {"%COPY-STRUCT", SUBR, fn_pct_copy_struct},  // 350
    {"%STRUCT-REF", SUBR, fn_pct_struct_ref},  // 351
    {"%STRUCT-SET", SUBR, fn_pct_struct_set},  // 352
    {"ASIN", SUBR, fn_asin},  // 353
    {"ACOS", SUBR, fn_acos},  // 354
    {"ATAN", SUBR, fn_atan},  // 355
    {"APPLYHOOK", SUBR | MV, fn_applyhook},  // 356
    {"NREVERSE", SUBR, fn_nreverse},  // 357
    {"BUTLAST", SUBR, fn_butlast},  // 358
    {"TYPEP", SUBR, fn_typep},  // 359
    {"REDUCE", SUBR, fn_reduce},  // 360
    {"REMOVE-DUPLICATES", SUBR, fn_remove_duplicates},  // 361
    {"ADJOIN", SUBR, fn_adjoin},  // 362
    {"UNION", SUBR, fn_union},  // 363
    {"INTERSECTION", SUBR, fn_intersection},  // 364
    {"SET-DIFFERENCE", SUBR, fn_set_difference},  // 365
    {"SUBSETP", SUBR, fn_subsetp},  // 366
    {"GETHASH", SUBR | MV, fn_gethash},  // 367
    {"REMHASH", SUBR, fn_remhash},  // 368
    {"MAKE-HASH-TABLE", SUBR, fn_make_hash_table},  // 369
    {"CLRHASH", SUBR, fn_clrhash},  // 370
    {"MAPHASH", SUBR, fn_maphash},  // 371
    {"HASH-TABLE-COUNT", SUBR, fn_hash_table_count},  // 372
    {"COMPLEXP", SUBR, fn_complexp},  // 373
    {"COMPLEX", SUBR, fn_complex},  // 374
    {"CONJUGATE", SUBR, fn_conjugate},  // 375
    {"REALPART", SUBR, fn_realpart},  // 376
    {"IMAGPART", SUBR, fn_imagpart},  // 377
    {"LOG", SUBR, fn_log},  // 378
    {"FLOOR", SUBR | MV, fn_floor},  // 379
    {"CEILING", SUBR | MV, fn_ceiling},  // 380
    {"ROUND", SUBR | MV, fn_round},  // 381
    {"PHASE", SUBR, fn_phase},  // 382
    {"LCM", SUBR, fn_lcm},  // 383
    {"MOD", SUBR, fn_mod},  // 384
    {"RATIONALP", SUBR, fn_rationalp},  // 385
    {"NUMERATOR", SUBR, fn_numerator},  // 386
    {"DENOMINATOR", SUBR, fn_denominator},  // 387
    {"RATIONAL", SUBR, fn_rational},  // 388
    {"DEFCONSTANT", FSUBR, sf_defconstant},  // 389
    {"CONSTANTP", SUBR, fn_constantp},  // 390
    {"DEFPARAMETER", FSUBR, sf_defparameter},  // 391
    {"DEFVAR", FSUBR, sf_defvar},  // 392
    {"MAKUNBOUND", SUBR, fn_makunbound},  // 393
    {"FMAKUNBOUND", SUBR, fn_fmakunbound},  // 394
    {"SPECIALP", SUBR, fn_specialp},  // 395
    {"MARK-AS-SPECIAL", SUBR, fn_mark_as_special},  // 396
    {"TOP-LEVEL-LOOP", SUBR, fn_top_level_loop},  // 397
    {"RESET-SYSTEM", SUBR, fn_reset_system},  // 398
    {"MAKE-RANDOM-STATE", SUBR, fn_make_random_state},  // 399
    {"SET-STACK-MARK", SUBR, fn_set_stack_mark},  // 400
    {"MAKE-PACKAGE", SUBR, fn_make_package},  // 401
    {"IN-PACKAGE", FSUBR, sf_in_package},  // 402
    {"EXPORT", SUBR, fn_export},  // 403
    {"UNEXPORT", SUBR, fn_unexport},  // 404
    {"IMPORT", SUBR, fn_import},  // 405
    {"SYMBOL-PACKAGE", SUBR, fn_symbol_package},  // 406
    {"USE-PACKAGE", SUBR, fn_use_package},  // 407
    {"UNUSE-PACKAGE", SUBR, fn_unuse_package},  // 408
    {"PACKAGE-USE-LIST", SUBR, fn_package_use_list},  // 409
    {"PACKAGE-USED-BY-LIST", SUBR, fn_package_used_by_list},  // 410
    {"PACKAGE-SHADOWING-SYMBOLS", SUBR, fn_package_shadowing_symbols},  // 411
    {"PACKAGE-NAME", SUBR, fn_package_name},  // 412
    {"PACKAGE-NICKNAMES", SUBR, fn_package_nicknames},  // 413
    {"PACKAGE-OBARRAY", SUBR, fn_package_obarray},  // 414
    {"PACKAGE-VALID-P", SUBR, fn_package_valid_p},  // 415
    {"LIST-ALL-PACKAGES", SUBR, fn_list_all_packages},  // 416
    {"UNINTERN", SUBR, fn_unintern},  // 417
    {"SHADOW", SUBR, fn_shadow},  // 418
    {"SHADOWING-IMPORT", SUBR, fn_shadowing_import},  // 419
    {"FIND-PACKAGE", SUBR, fn_find_package},  // 420
    {"FIND-SYMBOL", SUBR | MV, fn_find_symbol},  // 421
    {"DELETE-PACKAGE", SUBR, fn_delete_package},  // 422
    {"RENAME-PACKAGE", SUBR, fn_rename_package},  // 423
    {"FIND-ALL-SYMBOLS", SUBR, fn_find_all_symbols},  // 424
    {"VALUES", SUBR | MV, fn_values},  // 425
    {"MULTIPLE-VALUE-CALL", FSUBR | MV, sf_multiple_value_call},  // 426
    {"MULTIPLE-VALUE-PROG1", FSUBR | MV, sf_multiple_value_prog1},  // 427
    {"NTH-VALUE", FSUBR, sf_nth_value},  // 428
    {"SYSTEM", SUBR, fn_system},  // 429
    {"GET-KEY", SUBR, fn_get_key},  // 430
    {"CLS", SUBR, fn_cls},  // 431
    {"GOTO-XY", SUBR, fn_goto_xy},  // 432
    {"CLEOL", SUBR, fn_cleol},  // 433
    {"MODE", SUBR, fn_mode},  // 434
    {"COLOR", SUBR, fn_color},  // 435
    {"MOVE", SUBR, fn_move},  // 436
    {"DRAW", SUBR, fn_draw},  // 437
    {"MOVEREL", SUBR, fn_moverel},  // 438
    {"DRAWREL", SUBR, fn_drawrel},  // 439
    {"CALL-WINAPI", SUBR, fn_call_winapi},  // 440
    {"STRING-POINTER", SUBR, fn_string_pointer},  // 441
    {"GET-ACTIVE-WINDOW", FSUBR, sf_get_active_window},  // 442
    {"GET-FOCUS", FSUBR, sf_get_focus},  // 443
    {"GET-WINDOW-MESSAGE", FSUBR, sf_get_window_message},  // 444
    {"SHOW-WINDOW", SUBR, fn_show_window},  // 445
    {"CENTER-WINDOW", SUBR, fn_center_window},  // 446
    {"SET-WINDOW-COLOR", SUBR, fn_set_window_color},  // 447
    {"RGB-COLOR", SUBR, fn_rgb_color},  // 448
    {nullptr, 0, nullptr},  // terminator
};
// The header declares the array without a bound, so its length can be checked only here, where the
// initializer fixes it: indices 0 to 448 plus the terminator give 450 elements. A dropped or extra
// row stops the build, but two swapped rows, or one row replaced by another, pass unnoticed
// because only the count is compared. A new row goes just before the terminator so that existing
// indices stay put, and FUNCTION_TABLE_SIZE must rise with it. That also changes IMAGE_HEADER,
// which is derived from it: 450 * 12 + 1 = 5401 now, 451 * 12 + 1 = 5413 with one more row.
static_assert(std::size(function_table) == FUNCTION_TABLE_SIZE + 1, "449 entries and the terminator");

#include "eval/errors.h"

// Yields no Node in spite of its return type; the type lets a handler end with "return
// not_implemented();" and still match the Handler signature. The [[noreturn]] on the header's
// declaration applies to this definition too, so raise_failure has to leave by some way other than
// an ordinary return. If it came back, control would run off the end of a noreturn function, which
// is undefined behaviour. For the same reason, code placed after a call to this function is never
// reached.
Node not_implemented() { raise_failure("function not implemented"); }
// Fills rows 8 and 9 so that the rows after them keep their indices: without the two, EVAL would
// move from 17 to 15 and each later built-in would shift down by two as well. The rows carry a
// real function and not a null pointer, so a call through either one ends in the "function not
// implemented" error instead of a jump through null, and the terminator remains the one row whose
// handler is null. Unlike not_implemented, this function is not declared [[noreturn]], so the
// compiler treats a call to it as one that may return.
Node fn_placeholder() { return not_implemented(); }
