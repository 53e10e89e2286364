#!/usr/bin/env bash
# Runs every fuzz target of a build for a while over its corpus in
# fuzz/corpus/<name>/ (the name without "_fuzz"). New inputs go to the build
# directory, never into the committed corpus. Usage: fuzz/run.sh BUILD [SECONDS]
set -euo pipefail
build=${1:-build-fuzz}
seconds=${2:-20}
corpus_root="$(dirname "$0")/corpus"
status=0
for target in "$build"/fuzz/*_fuzz; do
  [ -x "$target" ] || continue
  name=$(basename "$target" _fuzz)
  found="$build/fuzz-found/$name"
  mkdir -p "$found"
  log="$build/fuzz-$name.log"
  if (cd "$build" && "$OLDPWD/$target" -max_total_time="$seconds" -timeout=10 \
        -artifact_prefix="fuzz-$name-" "$OLDPWD/$found" "$OLDPWD/$corpus_root/$name") \
        >"$log" 2>&1; then
    echo "fuzz $name: $(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | tail -1)s, no fault"
  else
    echo "fuzz $name: FAULT (log $log)"
    tail -30 "$log"
    status=1
  fi
done
exit $status
