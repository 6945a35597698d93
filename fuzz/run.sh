#!/usr/bin/env bash
# Builds one fuzz target with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer (the
# "fuzz" preset) and runs it for SECONDS on its corpus, seeded from fuzz/seeds/TARGET and from
# the large files of fuzz/make-large-seeds.sh, with the dictionary fuzz/TARGET.dict.
# Findings go to fuzz/artifacts/; the final statistics (executions, crashes) and the size of
# the corpus to the terminal.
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

# Speed and large inputs. The large seeds take a hundred times longer to run than the small
# inputs mutation mostly makes, and with the default schedule they and their mutants soon fill
# the corpus and bring a run down to a hundred executions a second. Scaling each input's share
# of the mutations by its execution time (entropic_scale_per_exec_time) keeps them in the
# corpus and mutated, only less often than the fast inputs, for about ten times the throughput.
# max_len stays far above any real QUARO.INI or registry file, so that their mutants are never
# cut short; the length limit starts at the largest seed, so len_control does not hold them
# back.
# The allocation stacks AddressSanitizer records at every allocation cost the registry target,
# which allocates a string per key, name and value, a quarter of its time: they are left out
# here (malloc_context_size=0). A finding is reported with the stack of the faulty access;
# run its artifact again with the target alone (build/fuzz/fuzz/fuzz_TARGET ARTIFACT) to see
# where the memory was allocated and freed. An ASAN_OPTIONS of the caller is taken as it is.
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=0}

status=0
"build/fuzz/fuzz/fuzz_$target" \
  -max_total_time="$seconds" \
  -max_len=262144 \
  -entropic_scale_per_exec_time=1 \
  -timeout=10 \
  -rss_limit_mb=2048 \
  -print_final_stats=1 \
  -artifact_prefix="fuzz/artifacts/$target-" \
  "${options[@]}" \
  "$corpus" "${seeds[@]}" || status=$?
largest=$(find "$corpus" -type f -printf '%s\n' | sort -n | tail -n 1)
echo "corpus: $(find "$corpus" -type f | wc -l) inputs, the largest of ${largest:-0} bytes"
exit "$status"
