#!/usr/bin/env bash
# The whole path for every sample table: pcaeig turns <sample>.csv into
# <out>/<sample>.eig, then pcaview draws both diagrams of every one of them
# without a window (--save, one run per diagram), so each picture's title
# names the file really drawn. Prints the names of the pictures written:
# <out>/<sample>.png (the roots diagram) and <out>/<sample>-2.png (the bar
# diagram).
# Usage: samples/demo.sh path/to/pcaview out-directory [path/to/pcaeig]
# (pcaeig is looked for in the build tree, app/pcaeig/ beside pcaview's
# app/pcaview/, when not given).
set -euo pipefail
pcaview=$(realpath "$1")
out=$2
pcaeig=$(realpath "${3:-$(dirname "$1")/../pcaeig/pcaeig}")
samples=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
cd "$out"
tables=()
for table in "$samples"/*.csv; do
  name=$(basename "$table" .csv)
  "$pcaeig" --quiet -o "$name.eig" "$table"
  tables+=("$name")
done
# pcaview's banner and messages are shown only when a picture fails.
for diagram in 1 2; do
  if ! "$pcaview" --save -$diagram --output . "${tables[@]/%/.eig}" 2>pcaview.err; then
    cat pcaview.err >&2
    exit 1
  fi
done
rm pcaview.err
for name in "${tables[@]}"; do
  echo "$out/$name.png"
  echo "$out/$name-2.png"
done
