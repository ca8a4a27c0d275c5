#!/bin/sh
# Times a sectioned benchmark program: the whole program, then each of its
# sections alone (the definitions plus that section's one top-level PRINT
# line), under
# TARVEK and, when it is installed, under CLISP interpreting the same source.
# Prints the best wall-clock time of RUNS runs (default 3) in seconds.
#
# A section is one top-level line (print (list (quote NAME) ...)).
#
# Usage: bench/sections.sh PROGRAM.lsp [path-to-tarvek]   (default: build/tarvek)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
program=$1
tarvek=${2:-$here/../build/tarvek}
runs=${RUNS:-3}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# best_time FILE COMMAND...: the best of $runs runs of COMMAND FILE, in ms.
best_time() {
    file=$1
    shift
    best=
    i=0
    while [ "$i" -lt "$runs" ]; do
        start=$(date +%s%N)
        "$@" "$file" </dev/null >"$scratch/out" 2>&1
        end=$(date +%s%N)
        ms=$(( (end - start) / 1000000 ))
        if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
        i=$((i + 1))
    done
    echo "$best"
}

seconds() { printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)); }

have_clisp=no
if command -v clisp >/dev/null 2>&1; then have_clisp=yes; fi

row() {  # label file
    t=$(best_time "$2" "$tarvek")
    if [ "$have_clisp" = yes ]; then
        c=$(best_time "$2" clisp -q -norc)
        printf '%-16s %10s %10s\n' "$1" "$(seconds "$t")" "$(seconds "$c")"
    else
        printf '%-16s %10s %10s\n' "$1" "$(seconds "$t")" "-"
    fi
}

printf '%-16s %10s %10s\n' section tarvek clisp
grep -v "^(print (list '" "$program" >"$scratch/definitions.lsp"
grep "^(print (list '" "$program" | while IFS= read -r line; do
    name=$(echo "$line" | sed "s/^(print (list '\([^ ]*\).*/\1/")
    { cat "$scratch/definitions.lsp"; echo "$line"; } >"$scratch/$name.lsp"
    row "$name" "$scratch/$name.lsp"
done
row whole "$program"
