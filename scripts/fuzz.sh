#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan and UBSan) into build-fuzz and runs
# each for FUZZ_SECONDS (default 45) on a copy of its seed corpus, fuzz/corpus/<name>.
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

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do
    n="$(basename "$f" .cpp)"
    names+=("${n%_fuzz}")
  done
fi

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=()
for name in "${names[@]}"; do
  exe="$dir/fuzz/${name}_fuzz"
  seeds="fuzz/corpus/$name"
  if [ ! -x "$exe" ] || [ ! -d "$seeds" ]; then
    echo "fuzz $name: no target or no seed corpus"
    failed+=("$name")
    continue
  fi
  work="$dir/corpus/$name"
  artifacts="$dir/artifacts/$name"
  log="$dir/logs/$name.log"
  rm -rf "$work" "$artifacts"
  mkdir -p "$work" "$artifacts" "$(dirname "$log")"
  cp -R "$seeds/." "$work/"
  echo "fuzz $name: ${seconds}s"
  if "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$artifacts/" "$work" > "$log" 2>&1; then
    grep -E "^stat::number_of_executed_units" "$log" | sed "s/^/  /" || true
  else
    echo "fuzz $name FAILED (log $log, input in $artifacts/):"
    # The report, and the stack frames in this source tree (function and place).
    grep -E "ERROR:|runtime error|fuzz check failed|terminate called|what\(\)|SUMMARY|^ *#[0-9]+ .* $PWD/" "$log" \
      | sed -E "s|^ *(#[0-9]+) 0x[0-9a-f]+ in ([^(]*).* $PWD/([^ ]*)\$|  \1 \2 \3|" | head -20 \
      | sed "s/^/  /" || true
    failed+=("$name")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: ${#failed[@]} target(s) failed: ${failed[*]}"
  exit 1
fi
echo "fuzz: all ${#names[@]} target(s) ran ${seconds}s without a report"
