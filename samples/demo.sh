#!/usr/bin/env bash
# Draws both diagrams of every sample headlessly (in memory, the 's' key on
# standard input) and prints the names of the pictures written:
# <out>/<sample>.png (the roots diagram) and <out>/<sample>-2.png (the bar
# diagram). Usage: samples/demo.sh path/to/pcaview out-directory
set -euo pipefail
pcaview=$(realpath "$1")
out=$2
samples=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
cd "$out"
for eig in "$samples"/*.eig; do
  name=$(basename "$eig" .eig)
  for diagram in 1 2; do
    picture=$name
    [ $diagram = 1 ] || picture=$name-$diagram
    # The picture is saved beside the file drawn, so the file is drawn here.
    cp "$eig" "$picture.eig"
    if ! printf s | RIR20DRV=memory "$pcaview" -$diagram "$picture.eig" 2>"$picture.err"; then
      cat "$picture.err" >&2
      exit 1
    fi
    rm "$picture.eig" "$picture.err"
    echo "$out/$picture.png"
  done
done
