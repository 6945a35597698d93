#!/usr/bin/env bash
# `make bench`: runs every benchmark of the build once, then prints the ratio of each speed
# target measured in this run.
set -euo pipefail
build_dir=${1:-build/default}
results=$(mktemp -d "${TMPDIR:-/tmp}/kovaconf-bench.XXXXXX")
trap 'rm -rf "$results"' EXIT

for program in "$build_dir"/bench/bench_*; do
  name=$(basename "$program")
  [ -f "$program" ] && [ -x "$program" ] && [ "$name" != bench_report ] || continue
  echo "== $name"
  "$program" --benchmark_out="$results/$name.json" --benchmark_out_format=json
done
"$build_dir/bench/bench_report" "$results"/*.json
