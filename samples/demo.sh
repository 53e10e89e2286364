#!/usr/bin/env bash
# The whole path for every sample table: pcaeig turns <sample>.csv into
# <out>/<sample>.eig, then pcaview draws both diagrams of it headlessly (in
# memory, the 's' key on standard input). Prints the names of the pictures
# written: <out>/<sample>.png (the roots diagram) and <out>/<sample>-2.png
# (the bar diagram).
# Usage: samples/demo.sh path/to/pcaview out-directory [path/to/pcaeig]
# (pcaeig is looked for in the build tree beside pcaview when not given).
set -euo pipefail
pcaview=$(realpath "$1")
out=$2
pcaeig=$(realpath "${3:-$(dirname "$1")/pcaeig/pcaeig}")
samples=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
cd "$out"
for table in "$samples"/*.csv; do
  name=$(basename "$table" .csv)
  "$pcaeig" -o "$name.eig" "$table"
  for diagram in 1 2; do
    picture=$name
    [ $diagram = 1 ] || picture=$name-$diagram
    # The picture is saved beside the file drawn, so the file is drawn here.
    [ "$picture.eig" = "$name.eig" ] || cp "$name.eig" "$picture.eig"
    if ! printf s | RIR20DRV=memory "$pcaview" -$diagram "$picture.eig" 2>"$picture.err"; then
      cat "$picture.err" >&2
      exit 1
    fi
    rm "$picture.err"
    [ "$picture.eig" = "$name.eig" ] || rm "$picture.eig"
    echo "$out/$picture.png"
  done
done
