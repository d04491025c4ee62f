#!/usr/bin/env bash
# What one frame of the app costs, in wallpaper mode and in app mode, as `norra` runs
# it with no input: instructions per frame counted by callgrind (the same for the same
# binary whatever else the machine is doing), then the frame benchmarks' times.
#
# A frame's count is (instructions of a 100 s run - those of a 10 s run) / the frames
# between them, so start-up, loading and the final status cancel out.
#
# Usage: scripts/frame_cost.sh [--no-bench] [--keep]
#   --no-bench  only the instruction counts
#   --keep      keep the callgrind files (in the build folder) for callgrind_annotate
# Environment: BUILD_DIR (default build-release), BUILD_TYPE (default Release; the
# figures in docs/ARCHITECTURE.md are Release ones), SHORT and LONG (seconds, 10 and 100).
set -euo pipefail
cd "$(dirname "$0")/.."

bench=1
keep=0
for a in "$@"; do
  case "$a" in
    --no-bench) bench=0 ;;
    --keep) keep=1 ;;
    *) echo "usage: $0 [--no-bench] [--keep]" >&2; exit 2 ;;
  esac
done
command -v valgrind > /dev/null || { echo "frame_cost: valgrind is not installed (Debian package valgrind)" >&2; exit 2; }

BUILD_DIR=${BUILD_DIR:-build-release}
BUILD_TYPE=${BUILD_TYPE:-Release}
SHORT=${SHORT:-10}
LONG=${LONG:-100}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="$BUILD_TYPE" -DNORRA_BENCH=ON > /dev/null
targets=(norra)
[ "$bench" = 1 ] && targets+=(norra_bench)
cmake --build "$BUILD_DIR" -j"$(nproc)" --target "${targets[@]}" > /dev/null

# Instructions of one run and its frame count, as "instructions frames".
run() {
  local out="$BUILD_DIR/callgrind.$1.$2.out"
  local status
  status=$(valgrind --tool=callgrind --callgrind-out-file="$out" -q \
             "$BUILD_DIR/norra" --memory --quiet $3 --seconds "$2")
  local ir frames
  ir=$(awk '/^summary:/ { print $2 }' "$out")
  frames=$(sed -n 's/.*frames: \([0-9]*\).*/\1/p' <<< "$status")
  [ "$keep" = 1 ] || rm -f "$out"
  if [ -z "$ir" ] || [ -z "$frames" ]; then
    echo "frame_cost: no count from the $1 run of $2 s" >&2
    exit 1
  fi
  echo "$ir $frames"
}

echo "instructions per frame ($BUILD_TYPE build; callgrind, ${SHORT} s and ${LONG} s runs of norra --memory):"
for mode in wallpaper app; do
  flag=""
  [ "$mode" = app ] && flag="--app"
  read -r ir1 f1 <<< "$(run "$mode" "$SHORT" "$flag")"
  read -r ir2 f2 <<< "$(run "$mode" "$LONG" "$flag")"
  frames=$((f2 - f1))
  printf "  %-9s mode: %8d instructions per frame (%d frames)\n" "$mode" $(((ir2 - ir1) / frames)) "$frames"
  if [ "$keep" = 1 ]; then
    echo "            profiles: $BUILD_DIR/callgrind.$mode.$SHORT.out, $BUILD_DIR/callgrind.$mode.$LONG.out"
  fi
done

if [ "$bench" = 1 ]; then
  echo
  echo "frame benchmarks (Google Benchmark; times vary with the machine's load):"
  "$BUILD_DIR/norra_bench" --benchmark_filter='^BM_Frame' --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true
fi
