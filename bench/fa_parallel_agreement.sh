#!/bin/sh
# How far pcaeig and R's psych::fa.parallel (fa = "pc", 100 random tables)
# agree on the number of components above the noise, for each sample table:
# pcaeig's count against the mean and against the 95th percentile of its
# random roots, and psych's count, which since psych 1.8.9 is against the
# 95th percentile of its random roots, so it is pcaeig_p95 that it should
# match.
# Usage: bench/fa_parallel_agreement.sh [pcaeig binary] [tables...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
pcaeig=${1:-"$here/../build/app/pcaeig/pcaeig"}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] || set -- "$here"/../samples/*.csv
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

printf '%-20s %12s %12s %12s\n' table pcaeig_mean pcaeig_p95 psych
for table in "$@"; do
    answer=$("$pcaeig" -o "$out/t.eig" "$table" | grep '^components above noise:')
    mean=$(echo "$answer" | sed 's/.*: \([0-9]*\) (mean).*/\1/')
    p95=$(echo "$answer" | sed 's/.*, \([0-9]*\) (.*percentile)/\1/')
    psych=$(Rscript -e '
        suppressPackageStartupMessages(library(psych))
        x <- read.csv(commandArgs(trailingOnly = TRUE)[1])
        x <- x[sapply(x, is.numeric)]
        invisible(capture.output(r <- fa.parallel(x, fa = "pc", n.iter = 100, plot = FALSE)))
        cat(r$ncomp)' "$table" 2>/dev/null)
    printf '%-20s %12s %12s %12s\n' "$(basename "$table")" "$mean" "$p95" "$psych"
done
