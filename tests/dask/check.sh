#!/bin/sh
# The Dask recipe of the README, run: the correlation matrix of a folder of
# CSV parts computed by a local cluster of two worker processes, given to
# pcaeig --matrix, must give the very .eig file that pcaeig makes from the
# same parts read as one table.
#
#     check.sh PCAEIG README PYTHON3
#
# PYTHON3 is the system's interpreter, which has the Debian packages.
set -eu
pcaeig=$1
readme=$2
python=$3
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
trap 'exit 1' INT TERM HUP
# The cluster's workers keep their scratch files under TMPDIR.
export TMPDIR="$scratch"

# The README shows the script itself, as an indented block: blank lines
# count only when more code follows.
awk '/^    #!\/usr\/bin\/env python3$/ { on = 1 }
     !on { next }
     /^$/ { blank++; next }
     /^    / { for (; blank; blank--) print ""; sub(/^    /, ""); print; next }
     { exit }' "$readme" >"$scratch/shown.py"
if ! diff -u "$here/corr_matrix.py" "$scratch/shown.py"; then
    echo "the README shows another script than $here/corr_matrix.py" >&2
    exit 1
fi

"$python" "$here/make_parts.py" "$scratch/parts"
rows=$("$python" "$here/corr_matrix.py" "$scratch/parts/*.csv" "$scratch/corr.csv" </dev/null)
"$pcaeig" --quiet --seed 11 --matrix --rows "$rows" -o "$scratch/dask.eig" "$scratch/corr.csv"

# The same parts as one table: the first header, then every part's rows.
{
    head -n 1 "$scratch/parts/part0.csv"
    for part in "$scratch"/parts/*.csv; do tail -n +2 "$part"; done
} >"$scratch/whole.csv"
"$pcaeig" --seed 11 -o "$scratch/whole.eig" "$scratch/whole.csv" >"$scratch/whole.txt"
# Both must stand for the same rows: those without a missing value.
# shellcheck disable=SC2046 # two numbers: the rows used and left out
set -- $(awk '$1 == "rows" { print $2, $4 }' "$scratch/whole.txt")
if [ "${1-}" != "$rows" ] || [ "${2-0}" = 0 ]; then
    echo "Dask counted $rows rows; pcaeig used ${1-none} and left out ${2-none}," \
        "and must leave out some" >&2
    exit 1
fi

if ! diff -u "$scratch/whole.eig" "$scratch/dask.eig"; then
    echo "the matrix from Dask gives another .eig than the table itself" >&2
    exit 1
fi
echo "same .eig from $rows rows: $(wc -l <"$scratch/dask.eig") lines"
