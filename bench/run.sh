#!/bin/sh
# Runs every Lisp benchmark program in bench/ with TARVEK and, when it is
# installed, with CLISP interpreting the same source (clisp -q -norc FILE),
# and prints the best wall-clock time of RUNS runs (default 3) of each.
#
# Usage: bench/run.sh [path-to-tarvek] [program.lsp ...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tarvek=${1:-$here/../build/tarvek}
[ $# -gt 0 ] && shift
runs=${RUNS:-3}
programs=${*:-$(ls "$here"/*.lsp)}

best_ms() {  # COMMAND... FILE: best wall-clock milliseconds of $runs runs
    best=
    i=0
    while [ "$i" -lt "$runs" ]; do
        start=$(date +%s%N)
        "$@" </dev/null >/dev/null 2>&1 || true
        end=$(date +%s%N)
        ms=$(( (end - start) / 1000000 ))
        if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
        i=$((i + 1))
    done
    printf '%d.%03d' $((best / 1000)) $((best % 1000))
}

printf '%-16s %10s %10s\n' program tarvek clisp
for p in $programs; do
    t=$(best_ms "$tarvek" -b -w "$p")
    c=-
    if command -v clisp >/dev/null 2>&1; then c=$(best_ms clisp -q -norc "$p"); fi
    printf '%-16s %10s %10s\n' "$(basename "$p" .lsp)" "$t" "$c"
done
