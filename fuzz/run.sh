#!/usr/bin/env bash
# Builds one fuzz target with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer (the
# "fuzz" preset) and runs it for SECONDS on its corpus, seeded from fuzz/seeds/TARGET and from
# the large files of fuzz/make-large-seeds.sh, with the dictionary fuzz/TARGET.dict.
# Findings go to fuzz/artifacts/; the final statistics (executions, crashes) to the terminal.
set -euo pipefail

if [ $# -lt 1 ]; then
  echo "usage: fuzz/run.sh TARGET [SECONDS]" >&2
  exit 2
fi
target=$1
seconds=${2:-600}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "fuzz_$target"

corpus=fuzz/corpus-$target
mkdir -p "$corpus" fuzz/artifacts
seeds=()
if [ -d "fuzz/seeds/$target" ]; then
  seeds=("fuzz/seeds/$target/")
fi
# Large realistic files, made afresh in the build tree, so that big inputs are tried from the
# start.
generated=build/fuzz/seeds-$target
rm -rf "$generated"
fuzz/make-large-seeds.sh "$target" "$generated"
seeds+=("$generated/")
options=()
if [ -f "fuzz/$target.dict" ]; then
  options+=("-dict=fuzz/$target.dict")
fi

exec "build/fuzz/fuzz/fuzz_$target" \
  -max_total_time="$seconds" \
  -max_len=262144 \
  -timeout=10 \
  -rss_limit_mb=2048 \
  -print_final_stats=1 \
  -artifact_prefix="fuzz/artifacts/$target-" \
  "${options[@]}" \
  "$corpus" "${seeds[@]}"
