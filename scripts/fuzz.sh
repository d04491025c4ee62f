#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan and UBSan) into build-fuzz and runs
# each for FUZZ_SECONDS (default 45) on a copy of its seed corpus, fuzz/corpus/<name>,
# FUZZ_JOBS (default: the number of cores) at a time.
# Fails when any target reports a crash, an escaped exception, a hang, a leak or
# too much memory; the input that did it is left in build-fuzz/artifacts/<name>/.
#   scripts/fuzz.sh [name...]     (default: every fuzz/<name>_fuzz.cpp)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-45}"
dir=build-fuzz

CC=clang CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNORRA_FUZZ=ON \
  -DNORRA_BENCH=OFF > /dev/null
cmake --build "$dir" --target norra_fuzz -j"$(nproc)"
mkdir -p "$dir/logs"

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do
    n="$(basename "$f" .cpp)"
    names+=("${n%_fuzz}")
  done
fi

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# One target: its own copy of the seed corpus, its log, and the input of a failure.
run_one() {
  local name="$1" exe="$dir/fuzz/$1_fuzz" seeds="fuzz/corpus/$1"
  if [ ! -x "$exe" ] || [ ! -d "$seeds" ]; then
    echo "fuzz $name: no target or no seed corpus"
    return 1
  fi
  local work="$dir/corpus/$name" artifacts="$dir/artifacts/$name" log="$dir/logs/$name.log"
  rm -rf "$work" "$artifacts"
  mkdir -p "$work" "$artifacts" "$(dirname "$log")"
  cp -R "$seeds/." "$work/"
  if "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$artifacts/" "$work" > "$log" 2>&1; then
    echo "fuzz $name: ${seconds}s, $(grep -E "^stat::number_of_executed_units" "$log" | awk '{print $2}') runs"
  else
    {
      echo "fuzz $name FAILED (log $log, input in $artifacts/):"
      # The report, and the stack frames in this source tree (function and place).
      grep -E "ERROR:|runtime error|fuzz check failed|terminate called|what\(\)|SUMMARY|^ *#[0-9]+ .* $PWD/" "$log" \
        | sed -E "s|^ *(#[0-9]+) 0x[0-9a-f]+ in ([^(]*).* $PWD/([^ ]*)\$|  \1 \2 \3|" | head -20 \
        | sed "s/^/  /" || true
    }
    return 1
  fi
}

# The targets run side by side, one per core (FUZZ_JOBS), each single-threaded.
jobs="${FUZZ_JOBS:-$(nproc)}"
failed=()
running=0
for name in "${names[@]}"; do
  rm -f "$dir/logs/$name.status"
  (
    status=0
    run_one "$name" > "$dir/logs/$name.summary" 2>&1 || status=1
    echo "$status" > "$dir/logs/$name.status"
  ) &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait
for name in "${names[@]}"; do
  cat "$dir/logs/$name.summary"
  [ "$(cat "$dir/logs/$name.status" 2>/dev/null)" = "0" ] || failed+=("$name")
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: ${#failed[@]} target(s) failed: ${failed[*]}"
  exit 1
fi
echo "fuzz: all ${#names[@]} target(s) ran ${seconds}s without a report"
