// Declarations of every built-in handler of the function table, grouped by
// the subsystem that defines it, and the families whose members share one
// worker. A handler takes its arguments from the argument registers and
// returns one node; those marked in the table set the result count themselves.
#pragma once

#include "memory/node.h"

// Comparison orders shared by the numeric, string and character families.
enum Compare { CMP_LT, CMP_LE, CMP_EQ, CMP_NE, CMP_GE, CMP_GT };

// The unnamed entries: read macros (entries 0-7) and primitive methods (10-16).
Node rm_sharp();  // 0: read macro of #
Node rm_quote();  // 1: read macro of '
Node rm_string();  // 2: read macro of "
Node rm_backquote();  // 3: read macro of backquote
Node rm_comma();  // 4: read macro of ,
Node rm_open_paren();  // 5: read macro of (
Node rm_close_paren();  // 6: read macro of )
Node rm_comment();  // 7: read macro of ;
Node fn_placeholder();  // 8: unused placeholder
Node clmeth_new();  // 10: CLASS :NEW
Node clmeth_isnew();  // 11: CLASS :ISNEW
Node clmeth_answer();  // 12: CLASS :ANSWER
Node obmeth_isnew();  // 13: OBJECT :ISNEW
Node obmeth_class();  // 14: OBJECT :CLASS
Node obmeth_show();  // 15: OBJECT :SHOW
Node obmeth_prin1();  // 16: OBJECT :PRIN1

// eval/eval.cpp
Node fn_eval();  // EVAL
Node fn_apply();  // APPLY
Node fn_funcall();  // FUNCALL
Node fn_macroexpand();  // MACROEXPAND
Node fn_macroexpand_1();  // MACROEXPAND-1
Node fn_values();  // VALUES

// eval/define.cpp
Node sf_quote();  // QUOTE
Node sf_function();  // FUNCTION
Node fn_complement();  // COMPLEMENT
Node sf_backquote();  // BACKQUOTE
Node sf_lambda();  // LAMBDA
Node sf_setq();  // SETQ
Node sf_setf();  // SETF
Node sf_defun();  // DEFUN
Node sf_defmacro();  // DEFMACRO
Node sf_psetq();  // PSETQ
Node sf_psetf();  // PSETF
Node fn_get_lambda_expression();  // GET-LAMBDA-EXPRESSION

// symbols/symbols.cpp
Node fn_set();  // SET
Node fn_gensym();  // GENSYM
Node fn_make_symbol();  // MAKE-SYMBOL
Node fn_intern();  // INTERN
Node fn_symbol_name();  // SYMBOL-NAME
Node fn_symbol_value();  // SYMBOL-VALUE
Node fn_symbol_plist();  // SYMBOL-PLIST
Node fn_get();  // GET
Node fn_getf();  // GETF
Node fn_putprop();  // PUTPROP
Node fn_remprop();  // REMPROP
Node fn_symbol_function();  // SYMBOL-FUNCTION
Node sf_defconstant();  // DEFCONSTANT
Node sf_defparameter();  // DEFPARAMETER
Node sf_defvar();  // DEFVAR
Node fn_makunbound();  // MAKUNBOUND
Node fn_fmakunbound();  // FMAKUNBOUND

// types/arrays.cpp
Node fn_hash();  // HASH
Node fn_make_array();  // MAKE-ARRAY
Node fn_aref();  // AREF
Node fn_vector();  // VECTOR
Node fn_gethash();  // GETHASH
Node fn_remhash();  // REMHASH
Node fn_make_hash_table();  // MAKE-HASH-TABLE
Node fn_clrhash();  // CLRHASH
Node fn_maphash();  // MAPHASH
Node fn_hash_table_count();  // HASH-TABLE-COUNT

// types/lists.cpp
Node fn_cons();  // CONS
Node fn_list();  // LIST
Node fn_list_star();  // LIST*
Node fn_append();  // APPEND
Node fn_last();  // LAST
Node fn_nth();  // NTH
Node fn_nthcdr();  // NTHCDR
Node fn_member();  // MEMBER
Node fn_assoc();  // ASSOC
Node fn_subst();  // SUBST
Node fn_sublis();  // SUBLIS
Node fn_nsubst();  // NSUBST
Node fn_nsubst_if();  // NSUBST-IF
Node fn_nsubst_if_not();  // NSUBST-IF-NOT
Node fn_nsublis();  // NSUBLIS
Node fn_length();  // LENGTH
Node fn_list_length();  // LIST-LENGTH
Node fn_mapc();  // MAPC
Node fn_mapcar();  // MAPCAR
Node fn_mapl();  // MAPL
Node fn_maplist();  // MAPLIST
Node fn_mapcan();  // MAPCAN
Node fn_mapcon();  // MAPCON
Node fn_rplaca();  // RPLACA
Node fn_rplacd();  // RPLACD
Node fn_nconc();  // NCONC
Node fn_sort();  // SORT
Node fn_butlast();  // BUTLAST
Node fn_adjoin();  // ADJOIN
Node fn_union();  // UNION
Node fn_intersection();  // INTERSECTION
Node fn_set_difference();  // SET-DIFFERENCE
Node fn_subsetp();  // SUBSETP
Node cxr_path(const char* path);  // worker of the CxR family: path letters from the left
template <char... P> Node fn_cxr() {
    static constexpr char path[] = {P..., '\0'};
    return cxr_path(path);
}

// types/sequences.cpp and types/sequence_filters.cpp (the REMOVE ... POSITION families)
Node fn_reverse();  // REVERSE
Node fn_remove();  // REMOVE
Node fn_delete();  // DELETE
Node fn_concatenate();  // CONCATENATE
Node fn_subseq();  // SUBSEQ
Node fn_remove_if();  // REMOVE-IF
Node fn_remove_if_not();  // REMOVE-IF-NOT
Node fn_delete_if();  // DELETE-IF
Node fn_delete_if_not();  // DELETE-IF-NOT
Node fn_substitute();  // SUBSTITUTE
Node fn_substitute_if();  // SUBSTITUTE-IF
Node fn_substitute_if_not();  // SUBSTITUTE-IF-NOT
Node fn_nsubstitute();  // NSUBSTITUTE
Node fn_nsubstitute_if();  // NSUBSTITUTE-IF
Node fn_nsubstitute_if_not();  // NSUBSTITUTE-IF-NOT
Node fn_count();  // COUNT
Node fn_find();  // FIND
Node fn_position();  // POSITION
Node fn_count_if();  // COUNT-IF
Node fn_find_if();  // FIND-IF
Node fn_position_if();  // POSITION-IF
Node fn_count_if_not();  // COUNT-IF-NOT
Node fn_find_if_not();  // FIND-IF-NOT
Node fn_position_if_not();  // POSITION-IF-NOT
Node fn_elt();  // ELT
Node fn_search();  // SEARCH
Node fn_map();  // MAP
Node fn_map_into();  // MAP-INTO
Node fn_some();  // SOME
Node fn_every();  // EVERY
Node fn_notany();  // NOTANY
Node fn_notevery();  // NOTEVERY
Node fn_nreverse();  // NREVERSE
Node fn_reduce();  // REDUCE
Node fn_remove_duplicates();  // REMOVE-DUPLICATES

// types/type_functions.cpp
Node fn_atom();  // ATOM
Node fn_symbolp();  // SYMBOLP
Node fn_boundp();  // BOUNDP
Node fn_null();  // NULL
Node fn_listp();  // LISTP
Node fn_consp();  // CONSP
Node fn_eq();  // EQ
Node fn_eql();  // EQL
Node fn_equal();  // EQUAL
Node fn_type_of();  // TYPE-OF
Node fn_stringp();  // STRINGP
Node fn_arrayp();  // ARRAYP
Node fn_objectp();  // OBJECTP
Node fn_fboundp();  // FBOUNDP
Node fn_characterp();  // CHARACTERP
Node fn_endp();  // ENDP
Node fn_constantp();  // CONSTANTP
Node fn_specialp();  // SPECIALP
Node fn_mark_as_special();  // MARK-AS-SPECIAL

// numbers/arith.cpp
Node fn_numberp();  // NUMBERP
Node fn_minusp();  // MINUSP
Node fn_zerop();  // ZEROP
Node fn_plusp();  // PLUSP
Node fn_evenp();  // EVENP
Node fn_oddp();  // ODDP
Node fn_float();  // FLOAT
Node fn_add();  // +
Node fn_sub();  // -
Node fn_mul();  // *
Node fn_div();  // /
Node fn_1_plus();  // 1+
Node fn_1_minus();  // 1-
Node fn_min();  // MIN
Node fn_max();  // MAX
Node fn_abs();  // ABS
Node fn_integerp();  // INTEGERP
Node fn_floatp();  // FLOATP
Node fn_complexp();  // COMPLEXP
Node fn_rationalp();  // RATIONALP
Node fn_numerator();  // NUMERATOR
Node fn_denominator();  // DENOMINATOR
Node num_compare(Compare order);  // worker of < <= = /= >= >
template <Compare C> Node fn_num_compare() { return num_compare(C); }

// eval/forms/conditionals.cpp
Node sf_cond();  // COND
Node sf_case();  // CASE
Node sf_and();  // AND
Node sf_or();  // OR
Node sf_let();  // LET
Node sf_let_star();  // LET*
Node sf_if();  // IF
Node sf_prog1();  // PROG1
Node sf_prog2();  // PROG2
Node sf_progn();  // PROGN
Node sf_flet();  // FLET
Node sf_labels();  // LABELS
Node sf_macrolet();  // MACROLET
Node sf_when();  // WHEN
Node sf_unless();  // UNLESS
Node sf_progv();  // PROGV

// eval/forms/iteration.cpp
Node sf_prog();  // PROG
Node sf_prog_star();  // PROG*
Node sf_go();  // GO
Node sf_return();  // RETURN
Node sf_do();  // DO
Node sf_do_star();  // DO*
Node sf_dolist();  // DOLIST
Node sf_dotimes();  // DOTIMES
Node sf_catch();  // CATCH
Node sf_throw();  // THROW
Node sf_errset();  // ERRSET
Node sf_block();  // BLOCK
Node sf_return_from();  // RETURN-FROM
Node sf_tagbody();  // TAGBODY
Node sf_unwind_protect();  // UNWIND-PROTECT
Node sf_loop();  // LOOP
Node sf_trace();  // TRACE
Node sf_untrace();  // UNTRACE
Node sf_multiple_value_call();  // MULTIPLE-VALUE-CALL
Node sf_multiple_value_prog1();  // MULTIPLE-VALUE-PROG1
Node sf_nth_value();  // NTH-VALUE

// eval/errors.cpp
Node fn_error();  // ERROR
Node fn_cerror();  // CERROR
Node fn_break();  // BREAK
Node fn_clean_up();  // CLEAN-UP
Node fn_top_level();  // TOP-LEVEL
Node fn_continue();  // CONTINUE
Node fn_baktrace();  // BAKTRACE

// eval/hooks.cpp
Node fn_evalhook();  // EVALHOOK
Node fn_applyhook();  // APPLYHOOK

// numbers/math.cpp
Node fn_truncate();  // TRUNCATE
Node fn_rem();  // REM
Node fn_sin();  // SIN
Node fn_cos();  // COS
Node fn_tan();  // TAN
Node fn_expt();  // EXPT
Node fn_exp();  // EXP
Node fn_sqrt();  // SQRT
Node fn_gcd();  // GCD
Node fn_asin();  // ASIN
Node fn_acos();  // ACOS
Node fn_atan();  // ATAN
Node fn_complex();  // COMPLEX
Node fn_conjugate();  // CONJUGATE
Node fn_realpart();  // REALPART
Node fn_imagpart();  // IMAGPART
Node fn_log();  // LOG
Node fn_floor();  // FLOOR
Node fn_ceiling();  // CEILING
Node fn_round();  // ROUND
Node fn_phase();  // PHASE
Node fn_lcm();  // LCM
Node fn_mod();  // MOD
Node fn_rational();  // RATIONAL

// numbers/random.cpp
Node fn_random();  // RANDOM
Node fn_make_random_state();  // MAKE-RANDOM-STATE

// numbers/bits.cpp
Node fn_lognot();  // LOGNOT
Node fn_logtest();  // LOGTEST
Node fn_logbitp();  // LOGBITP
Node fn_logcount();  // LOGCOUNT
Node fn_integer_length();  // INTEGER-LENGTH
Node fn_ash();  // ASH
enum LogOp { LOG_AND, LOG_IOR, LOG_XOR, LOG_EQV, LOG_NAND, LOG_NOR, LOG_ANDC1, LOG_ANDC2, LOG_ORC1, LOG_ORC2 };
Node logop(LogOp op);  // worker of the LOG family
template <LogOp O> Node fn_logop() { return logop(O); }

// types/strings.cpp
Node fn_string();  // STRING
Node fn_char();  // CHAR
Node fn_string_upcase();  // STRING-UPCASE
Node fn_string_downcase();  // STRING-DOWNCASE
Node fn_string_capitalize();  // STRING-CAPITALIZE
Node fn_nstring_upcase();  // NSTRING-UPCASE
Node fn_nstring_downcase();  // NSTRING-DOWNCASE
Node fn_nstring_capitalize();  // NSTRING-CAPITALIZE
Node fn_string_trim();  // STRING-TRIM
Node fn_string_left_trim();  // STRING-LEFT-TRIM
Node fn_string_right_trim();  // STRING-RIGHT-TRIM
Node fn_char_int();  // CHAR-INT
Node fn_int_char();  // INT-CHAR
Node fn_upper_case_p();  // UPPER-CASE-P
Node fn_lower_case_p();  // LOWER-CASE-P
Node fn_both_case_p();  // BOTH-CASE-P
Node fn_digit_char_p();  // DIGIT-CHAR-P
Node fn_alphanumericp();  // ALPHANUMERICP
Node fn_alpha_char_p();  // ALPHA-CHAR-P
Node fn_char_upcase();  // CHAR-UPCASE
Node fn_char_downcase();  // CHAR-DOWNCASE
Node fn_digit_char();  // DIGIT-CHAR
Node fn_char_code();  // CHAR-CODE
Node fn_code_char();  // CODE-CHAR
Node string_compare(Compare order, bool fold_case);  // worker of STRING< ... STRING-GREATERP
template <Compare C, bool Fold> Node fn_string_compare() { return string_compare(C, Fold); }
Node char_compare(Compare order, bool fold_case);  // worker of CHAR< ... CHAR-GREATERP
template <Compare C, bool Fold> Node fn_char_compare() { return char_compare(C, Fold); }

// io/reader.cpp
Node fn_read();  // READ
Node fn_read_preserving_whitespace();  // READ-PRESERVING-WHITESPACE

// io/printer.cpp
Node fn_print();  // PRINT
Node fn_prin1();  // PRIN1
Node fn_princ();  // PRINC
Node fn_terpri();  // TERPRI
Node fn_flatsize();  // FLATSIZE
Node fn_flatc();  // FLATC
Node fn_pprint();  // PPRINT
Node fn_fresh_line();  // FRESH-LINE

// io/files.cpp
Node fn_open();  // OPEN
Node fn_close();  // CLOSE
Node fn_file_position();  // FILE-POSITION
Node fn_file_length();  // FILE-LENGTH
Node fn_truename();  // TRUENAME
Node fn_delete_file();  // DELETE-FILE

// io/format.cpp
Node fn_format();  // FORMAT

// io/streams.cpp
Node fn_read_char();  // READ-CHAR
Node fn_peek_char();  // PEEK-CHAR
Node fn_write_char();  // WRITE-CHAR
Node fn_read_line();  // READ-LINE
Node fn_streamp();  // STREAMP
Node fn_read_byte();  // READ-BYTE
Node fn_write_byte();  // WRITE-BYTE
Node fn_make_string_input_stream();  // MAKE-STRING-INPUT-STREAM
Node fn_make_string_output_stream();  // MAKE-STRING-OUTPUT-STREAM
Node fn_get_output_stream_string();  // GET-OUTPUT-STREAM-STRING
Node fn_get_output_stream_list();  // GET-OUTPUT-STREAM-LIST
Node fn_open_stream_p();  // OPEN-STREAM-P
Node fn_input_stream_p();  // INPUT-STREAM-P
Node fn_output_stream_p();  // OUTPUT-STREAM-P

// io/load.cpp
Node fn_load();  // LOAD
Node fn_dribble();  // DRIBBLE

// memory/alloc.cpp
Node fn_gc();  // GC
Node fn_expand();  // EXPAND
Node fn_alloc();  // ALLOC
Node fn_room();  // ROOM

// memory/image.cpp
Node fn_save();  // SAVE
Node fn_restore();  // RESTORE

// startup/toplevel.cpp
Node fn_exit();  // EXIT
Node fn_top_level_loop();  // TOP-LEVEL-LOOP
Node fn_reset_system();  // RESET-SYSTEM

// types/typep.cpp
Node fn_peek();  // PEEK
Node fn_poke();  // POKE
Node fn_address_of();  // ADDRESS-OF
Node fn_generic();  // GENERIC
Node fn_coerce();  // COERCE
Node fn_typep();  // TYPEP

// types/objects.cpp
Node fn_send();  // SEND
Node fn_send_super();  // SEND-SUPER

// host/services.cpp
Node sf_time();  // TIME
Node fn_get_internal_run_time();  // GET-INTERNAL-RUN-TIME
Node fn_get_internal_real_time();  // GET-INTERNAL-REAL-TIME
Node fn_system();  // SYSTEM
Node fn_get_key();  // GET-KEY

// types/structs.cpp
Node sf_defstruct();  // DEFSTRUCT
Node fn_pct_struct_type_p();  // %STRUCT-TYPE-P
Node fn_pct_make_struct();  // %MAKE-STRUCT
Node fn_pct_copy_struct();  // %COPY-STRUCT
Node fn_pct_struct_ref();  // %STRUCT-REF
Node fn_pct_struct_set();  // %STRUCT-SET

// eval/context.cpp
Node fn_set_stack_mark();  // SET-STACK-MARK

// symbols/packages.cpp
Node fn_make_package();  // MAKE-PACKAGE
Node sf_in_package();  // IN-PACKAGE
Node fn_export();  // EXPORT
Node fn_unexport();  // UNEXPORT
Node fn_import();  // IMPORT
Node fn_symbol_package();  // SYMBOL-PACKAGE
Node fn_use_package();  // USE-PACKAGE
Node fn_unuse_package();  // UNUSE-PACKAGE
Node fn_package_use_list();  // PACKAGE-USE-LIST
Node fn_package_used_by_list();  // PACKAGE-USED-BY-LIST
Node fn_package_shadowing_symbols();  // PACKAGE-SHADOWING-SYMBOLS
Node fn_package_name();  // PACKAGE-NAME
Node fn_package_nicknames();  // PACKAGE-NICKNAMES
Node fn_package_obarray();  // PACKAGE-OBARRAY
Node fn_package_valid_p();  // PACKAGE-VALID-P
Node fn_list_all_packages();  // LIST-ALL-PACKAGES
Node fn_unintern();  // UNINTERN
Node fn_shadow();  // SHADOW
Node fn_shadowing_import();  // SHADOWING-IMPORT
Node fn_find_package();  // FIND-PACKAGE
Node fn_find_symbol();  // FIND-SYMBOL
Node fn_delete_package();  // DELETE-PACKAGE
Node fn_rename_package();  // RENAME-PACKAGE
Node fn_find_all_symbols();  // FIND-ALL-SYMBOLS

// host/graphics.cpp
Node fn_cls();  // CLS
Node fn_goto_xy();  // GOTO-XY
Node fn_cleol();  // CLEOL
Node fn_mode();  // MODE
Node fn_color();  // COLOR
Node fn_move();  // MOVE
Node fn_draw();  // DRAW
Node fn_moverel();  // MOVEREL
Node fn_drawrel();  // DRAWREL

// host/winapi.cpp
Node fn_call_winapi();  // CALL-WINAPI
Node fn_string_pointer();  // STRING-POINTER
Node sf_get_active_window();  // GET-ACTIVE-WINDOW
Node sf_get_focus();  // GET-FOCUS
Node sf_get_window_message();  // GET-WINDOW-MESSAGE
Node fn_show_window();  // SHOW-WINDOW
Node fn_center_window();  // CENTER-WINDOW
Node fn_set_window_color();  // SET-WINDOW-COLOR
Node fn_rgb_color();  // RGB-COLOR
