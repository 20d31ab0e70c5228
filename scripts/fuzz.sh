#!/usr/bin/env bash
# Builds every libFuzzer target with clang into build-fuzz/ and runs each for a fixed time on
# its seed corpus (fuzz/corpus/<target>, with the inputs found so far kept in
# build-fuzz/corpus/<target>) and its dictionary when there is one. Fails on any finding;
# the input that caused it is left in build-fuzz/findings/.
# Usage: scripts/fuzz.sh [seconds per target, default 30]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}

CXX=clang++ CC=clang cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJORV_FUZZ=ON \
  >/dev/null
targets=()
for src in fuzz/fuzz_*.cpp; do
  targets+=("$(basename "$src" .cpp)")
done
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]}"

mkdir -p build-fuzz/findings
status=0
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t" "fuzz/corpus/$t"
  args=(-max_total_time="$seconds" -print_final_stats=1 -timeout=20 -rss_limit_mb=2048
        -artifact_prefix="build-fuzz/findings/$t-")
  [ -f "fuzz/$t.dict" ] && args+=(-dict="fuzz/$t.dict")
  log=build-fuzz/$t.log
  if ! "build-fuzz/fuzz/$t" "${args[@]}" "build-fuzz/corpus/$t" "fuzz/corpus/$t" >"$log" 2>&1; then
    status=1
    echo "$t: FINDING (see $log and build-fuzz/findings/)"
    tail -n 30 "$log"
    continue
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1)
  echo "$t: ${seconds} s, ${runs:-?} runs, ${cov:-cov: ?}, corpus $(ls "build-fuzz/corpus/$t" | wc -l) inputs"
done
exit $status
