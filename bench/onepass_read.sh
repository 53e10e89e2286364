#!/usr/bin/env bash
# pcaeig on a table far larger than it keeps: 20 million rows of 10 columns
# (about 2 GB of CSV, made in a temporary directory and deleted after),
# paired round by round with `wc -l` on the same file, the cache warm.
#
# Prints per round and as medians: wall and processor seconds (user +
# system) of each, pcaeig's peak resident memory, and pcaeig's speed as a
# fraction of wc's. Goals: peak memory at most 64 MB, and at least 1/4 of
# the speed of `wc -l`.
#
# With "scores" as the fourth argument pcaeig also writes the scores of 3
# components (--scores -, to /dev/null), which reads the table a second
# time: the goals are then the same memory and at least 1/8 of the speed of
# `wc -l` for both readings together.
#
# usage: bench/onepass_read.sh [build-dir] [rows] [rounds] [scores]
set -euo pipefail
build=${1:-build}
rows=${2:-20000000}
rounds=${3:-3}
goal=0.25
extra=()
if [ "${4:-}" = scores ]; then
  goal=0.125
  extra=(--components 3 --scores -)
fi
pcaeig=$build/app/pcaeig/pcaeig
[ -x "$pcaeig" ] || { echo "no $pcaeig: build the pcaeig target first" >&2; exit 1; }

dir=$(mktemp -d /tmp/onepass_read_XXXXXX)
trap 'rm -rf "$dir"' EXIT

# A block of 10,000 correlated rows, repeated: reading cost does not depend
# on the values, and repeating keeps making the file fast.
block=10000
awk -v rows=$block 'BEGIN {
  srand(7)
  for (j = 1; j <= 10; ++j) printf "%s%s", (j > 1 ? "," : ""), "x" j
  print ""
  for (i = 0; i < rows; ++i) {
    f = rand() - 0.5
    for (j = 1; j <= 10; ++j) printf "%s%.6f", (j > 1 ? "," : ""), 1000 * j + f * (j % 3) + rand()
    print ""
  }
}' > "$dir/block.csv"
{
  cat "$dir/block.csv"
  tail -n +2 "$dir/block.csv" > "$dir/rows.csv"
  for ((k = 1; k < rows / block; ++k)); do cat "$dir/rows.csv"; done
} > "$dir/table.csv"
rm "$dir/rows.csv" "$dir/block.csv"
size=$(stat -c %s "$dir/table.csv")
echo "table: $rows rows x 10 columns, $size bytes"
wc -l "$dir/table.csv" > /dev/null # warm the cache

# Runs a command under /usr/bin/time; prints "wall cpu peak_kb".
measure() {
  /usr/bin/time -f "%e %U %S %M" -o "$dir/time" "$@" > /dev/null
  awk '{ printf "%.2f %.2f %d\n", $1, $2 + $3, $4 }' "$dir/time"
}

printf "%5s %9s %9s %11s %11s %11s %9s %9s\n" round wc_wall wc_cpu pcaeig_wall pcaeig_cpu peak_MB vs_wc vs_wc_cpu
: > "$dir/rounds"
for ((r = 1; r <= rounds; ++r)); do
  read -r ww wc _ < <(measure wc -l "$dir/table.csv")
  read -r pw pc pk < <(measure "$pcaeig" --quiet "${extra[@]}" -o "$dir/table.eig" "$dir/table.csv")
  echo "$ww $wc $pw $pc $pk" >> "$dir/rounds"
  awk -v r=$r '{ printf "%5d %9.2f %9.2f %11.2f %11.2f %11.1f %9.3f %9.3f\n", r, $1, $2, $3, $4, $5 / 1024, $1 / $3, $2 / $4 }' <<< "$ww $wc $pw $pc $pk"
done
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ww=$(cut -d' ' -f1 "$dir/rounds" | median)
wc=$(cut -d' ' -f2 "$dir/rounds" | median)
pw=$(cut -d' ' -f3 "$dir/rounds" | median)
pc=$(cut -d' ' -f4 "$dir/rounds" | median)
pk=$(cut -d' ' -f5 "$dir/rounds" | sort -g | tail -1)
awk -v ww="$ww" -v wc="$wc" -v pw="$pw" -v pc="$pc" -v pk="$pk" -v goal="$goal" 'BEGIN {
  printf "median: wc %.2f s (cpu %.2f s), pcaeig %.2f s (cpu %.2f s); pcaeig speed %.3f of wc (cpu %.3f), goal %s; peak %.1f MB, goal 64\n",
    ww, wc, pw, pc, ww / pw, wc / pc, goal, pk / 1024
}'
