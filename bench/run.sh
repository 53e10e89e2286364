#!/usr/bin/env bash
# Runs every benchmark program of a build and prints its counters (ratios
# to the reference measured in the same run are reported as counters).
set -euo pipefail
build=${1:-build}
status=0
for b in "$build"/bench/*_bench; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  # The window benchmarks want a display: an X server of their own if need be.
  if [ "$(basename "$b")" = window_bench ] && [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1920x1200x24" "$b" --benchmark_counters_tabular=true || status=1
    continue
  fi
  "$b" --benchmark_counters_tabular=true || status=1
done
exit $status
