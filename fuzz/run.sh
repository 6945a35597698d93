#!/usr/bin/env bash
# Builds one fuzz target with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer (the
# "fuzz" preset) and runs it for SECONDS, with the dictionary fuzz/TARGET.dict: nine tenths of
# the time on fuzz/corpus-TARGET, seeded from fuzz/seeds/TARGET, the last tenth on
# fuzz/corpus-TARGET-large, seeded from the same seeds and the large files of
# fuzz/make-large-seeds.sh. With PROCESSES above 1 (for a machine with cores to spare), the
# main part runs in libFuzzer's fork mode with that many processes; the large part always runs
# in one, as fork mode would drop the large files once they find nothing new. Findings go to
# fuzz/artifacts/; the statistics of each part (executions, coverage, crashes), their total and
# the size of each corpus to the terminal.
set -euo pipefail

if [ $# -lt 1 ]; then
  echo "usage: fuzz/run.sh TARGET [SECONDS [PROCESSES]]" >&2
  exit 2
fi
target=$1
seconds=${2:-600}
processes=${3:-1}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "fuzz_$target"

corpus=fuzz/corpus-$target
large_corpus=$corpus-large
mkdir -p "$corpus" fuzz/artifacts
seeds=()
if [ -d "fuzz/seeds/$target" ]; then
  seeds=("fuzz/seeds/$target/")
fi
generated=build/fuzz/seeds-$target
rm -rf "$generated"
fuzz/make-large-seeds.sh "$target" "$generated"
options=()
if [ -f "fuzz/$target.dict" ]; then
  options+=("-dict=fuzz/$target.dict")
fi

# Why the run has two parts. The large files take a hundred times longer to run than the small
# inputs mutation mostly makes; in one corpus with those, they and their mutants, which keep
# finding new loop counts, take most of the time, and the run makes a few hundred executions a
# second. So the main corpus never holds them: it runs at full speed, its inputs growing at
# libFuzzer's pace (len_control), and each input's share of the mutations is scaled by its
# execution time (entropic_scale_per_exec_time), so that the slowest it grows are mutated less
# often. The large part mutates the large files and the seeds, with mutations up to the size of
# the largest at once; it keeps them even when they find nothing new (keep_seed), or libFuzzer
# would drop them after one run, and keeps what it finds in a corpus of its own.
# max_len stays far above any real QUARO.INI or registry file, so that no mutant of one is cut
# short.
# The allocation stacks AddressSanitizer records at every allocation cost the registry target,
# which allocates a string per key, name and value, a quarter of its time: they are left out
# (malloc_context_size=0). A finding is reported with the stack of the faulty access; run its
# artifact again with the target alone (build/fuzz/fuzz/fuzz_TARGET ARTIFACT) to see where the
# memory was allocated and freed. An ASAN_OPTIONS of the caller is taken as it is.
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=0}

log=build/fuzz/run-$target.log
: >"$log"
fuzz() {
  "build/fuzz/fuzz/fuzz_$target" \
    -max_len=262144 \
    -timeout=10 \
    -rss_limit_mb=2048 \
    -print_final_stats=1 \
    -artifact_prefix="fuzz/artifacts/$target-" \
    "${options[@]}" \
    "$@" 2>&1 | tee -a "$log"
}

large_seconds=0
if [ -n "$(ls -A "$generated")" ]; then
  large_seconds=$((seconds / 10))
  mkdir -p "$large_corpus"
fi
status=0
main_options=(-max_total_time=$((seconds - large_seconds)) -entropic_scale_per_exec_time=1)
if [ "$processes" -gt 1 ]; then
  main_options+=(-fork="$processes")
fi
fuzz "${main_options[@]}" "$corpus" "${seeds[@]}" || status=$?
if [ "$status" -eq 0 ] && [ "$large_seconds" -gt 0 ]; then
  fuzz -max_total_time="$large_seconds" -keep_seed=1 \
    "$large_corpus" "${seeds[@]}" "$generated/" || status=$?
fi

# One process ends with its count; fork mode counts the executions of all its processes on each
# line of progress.
executions=$(awk '/^stat::number_of_executed_units:/ { total += $2 }
                  /^#[0-9]+: cov:/ { forked = substr($1, 2) + 0 }
                  END { print total + forked }' "$log")
echo "executions: $executions in all"
for folder in "$corpus" "$large_corpus"; do
  [ -d "$folder" ] || continue
  largest=$(find "$folder" -type f -printf '%s\n' | sort -n | tail -n 1)
  echo "$folder: $(find "$folder" -type f | wc -l) inputs, the largest of ${largest:-0} bytes"
done
exit "$status"
