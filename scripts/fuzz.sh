#!/usr/bin/env bash
# Builds the fuzz programs of the file readers with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a bounded time from its seeds in tests/data/fuzz/.
# clang cannot encode CP932, so the build compiles a copy of the sources (build/fuzz/src) whose
# non-ASCII narrow literals are CP932 escapes already.
# Usage: scripts/fuzz.sh [seconds per program, default 20 or $FUZZ_SECONDS] [program names...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-${FUZZ_SECONDS:-20}}
shift || true
root=$PWD
scripts/setup.sh
out=$root/build/fuzz
scripts/build.sh ci cp932-literals > /dev/null
build/ci/bin/cp932-literals "$root" "$out/src" CMakeLists.txt cmake platform libs settings protocol resources \
  widgets issuedata chart realtime analysis journal app companion siblings tools tests
CC=clang-14 CXX=clang++-14 cmake -S "$out/src" -B "$out/build" -G Ninja -DTESVANE_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only" \
  "-DCMAKE_C_FLAGS_DEBUG=-O1 -gline-tables-only" -DTESVANE_TESTS=OFF > /dev/null
source scripts/ninja_limit.sh
cmake --build "$out/build" --target fuzzers -- "${ninja_limit[@]}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for program in "$out/build/fuzz"/fuzz_*; do names+=("$(basename "$program" | sed 's/^fuzz_//')"); done
fi
# Runs one program; its verdict goes to <name>.result. New inputs go to the working corpus; the
# seeds (with every crash found so far) stay as they are.
run() {
  local name=$1 corpus=$out/corpus/$1 artifacts=$out/artifacts/$1/ log=$out/$1.log rate
  mkdir -p "$corpus" "$artifacts"
  if "$out/build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="$artifacts" "$corpus" "tests/data/fuzz/$name" > "$log" 2>&1; then
    rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
    echo "fuzz $name: ok, ${rate:-?} executions per second" > "$out/$name.result"
  else
    { echo "fuzz $name: FAILED (input in $artifacts, log $log)"; tail -n 40 "$log"; } > "$out/$name.result"
  fi
}
# Two programs at a time (FUZZ_JOBS): a two-core machine runs the whole set in half the time.
jobs=${FUZZ_JOBS:-2}
for name in "${names[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run "$name" &
done
wait
failed=()
for name in "${names[@]}"; do
  cat "$out/$name.result"
  grep -q ': ok,' "$out/$name.result" || failed+=("$name")
done
[ ${#failed[@]} -eq 0 ] || { echo "failed: ${failed[*]}"; exit 1; }
