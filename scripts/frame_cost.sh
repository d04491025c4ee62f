#!/usr/bin/env bash
# What one frame of the app costs in each scene a user spends time in, as `norra`
# runs it: instructions per frame counted by callgrind (the same for the same binary
# whatever else the machine is doing), then the frame benchmarks' times.
#
# Each scene is a short player script that brings the app there (a returning user
# with her bubble up, the mini-game waiting for its tap, a chat room at its row cap,
# ...). A scene's figure is (instructions of the script then LONG s - those of the
# script then SHORT s) / the frames between, so start-up, the way there and the final
# status cancel out. "host share" is what of it the simulated phone itself spends
# (its recording of calls, its alarm service): a stand-in's cost, not the app's.
#
# Usage: scripts/frame_cost.sh [--no-bench] [--keep] [--start] [SCENE...]
#   --no-bench  only the instruction counts
#   --keep      keep the callgrind files (in the build folder) for callgrind_annotate
#   --start     also the start-up: instructions and time to the first frame and to
#               a loaded app view
#   SCENE...    only these scenes (default: all; --list names them)
# Environment: BUILD_DIR (default build-release), BUILD_TYPE (default Release; the
# figures in docs/BENCHMARKS.md are Release ones), SHORT and LONG (seconds, 10 and 60).
set -euo pipefail
cd "$(dirname "$0")/.."

# name | norra options | script that brings the app there (";" between commands)
scenes=(
  "new-user||set-wallpaper on;unlock;wait 4"
  "returning-bubble||set-wallpaper on;unlock;wait 4;role-guide-done;say OK_AND_CANCEL Did you sleep well?;wait 3"
  "returning||set-wallpaper on;unlock;wait 4;role-guide-done;say OK_AND_CANCEL Did you sleep well?;wait 3;bubble-press ok;wait 1"
  "locked||set-wallpaper on;wait 4;role-guide-done;lock off;wait 1"
  "reminders-1000||set-wallpaper on;unlock;wait 4;@notes 1000;wait 1"
  "app-view|--app|wait 4"
  "tofu-rest|--app|wait 4;press AppLayer/UIManager/Canvas/MainUI/root/MoodValue/TofuBtn;wait 0.5;tofu start;wait 1"
  "tofu-play|--app|wait 4;press AppLayer/UIManager/Canvas/MainUI/root/MoodValue/TofuBtn;wait 0.5;tofu start;wait 1;@play"
  "dance|--app|wait 4;role-guide-done;dance play 0;wait 1"
  "placement|--app|wait 4;role-guide-done;ar-open Menu;press Menu/Canvas/PlaceBtn;wait 0.5"
  "chat-cap|--app|wait 4;chat open;wait 1;chat name Mia;wait 1;chat enter world;wait 1;@lines 25;wait 1"
  "skin-shop|--app|wait 4;shop page 1;wait 1"
)

bench=1
keep=0
start=0
only=()
for a in "$@"; do
  case "$a" in
    --no-bench) bench=0 ;;
    --keep) keep=1 ;;
    --start) start=1 ;;
    --list) for s in "${scenes[@]}"; do echo "${s%%|*}"; done; exit 0 ;;
    -*) echo "usage: $0 [--no-bench] [--keep] [--start] [--list] [SCENE...]" >&2; exit 2 ;;
    *) only+=("$a") ;;
  esac
done
command -v valgrind > /dev/null || { echo "frame_cost: valgrind is not installed (Debian package valgrind)" >&2; exit 2; }

BUILD_DIR=${BUILD_DIR:-build-release}
BUILD_TYPE=${BUILD_TYPE:-Release}
SHORT=${SHORT:-10}
LONG=${LONG:-60}
generator=()
[ -f "$BUILD_DIR/CMakeCache.txt" ] || ! command -v ninja > /dev/null || generator=(-G Ninja)
cmake -S . -B "$BUILD_DIR" "${generator[@]}" -DCMAKE_BUILD_TYPE="$BUILD_TYPE" -DNORRA_BENCH=ON > /dev/null
targets=(norra)
[ "$bench" = 1 ] && targets+=(norra_bench)
cmake --build "$BUILD_DIR" -j"$(nproc)" --target "${targets[@]}" > /dev/null
work="$BUILD_DIR/frame_cost"
mkdir -p "$work"

# The script of a scene followed by `wait S` (or, for a scene in play, that many
# seconds of taps), one command a line; "@notes N" hands N reminders to the phone,
# "@lines N" sends N chat lines.
script() {
  local steps="$1" seconds="$2" file="$3" step i
  : > "$file"
  IFS=';' read -ra parts <<< "$steps"
  for step in "${parts[@]}"; do
    case "$step" in
      "@notes "*)
        for ((i = 0; i < ${step#@notes }; i++)); do
          printf 'note add 2099-01-01 %02d:%02d reminder %d\n' $((i / 60 % 24)) $((i % 60)) "$i"
        done >> "$file" ;;
      "@lines "*)
        for ((i = 0; i < ${step#@lines }; i++)); do echo "chat say line $i of the morning talk"; done >> "$file" ;;
      "@play") ;;
      *) echo "$step" >> "$file" ;;
    esac
  done
  if [[ "$steps" == *"@play"* ]]; then
    # Taps at the game's pace until the tower is as many blocks high as the seconds.
    echo "tofu play $seconds" >> "$file"
  else
    echo "wait $seconds" >> "$file"
  fi
}

# Instructions of one run (all, and the simulated phone's own) and its frame count,
# as "all host frames".
run() {
  local name="$1" opts="$2" seconds="$3" steps="$4"
  local file="$work/$name.$seconds.norra" out="$work/callgrind.$name.$seconds.out"
  script "$steps" "$seconds" "$file"
  local status
  # shellcheck disable=SC2086
  status=$(valgrind --tool=callgrind --callgrind-out-file="$out" -q \
             "$BUILD_DIR/norra" --memory --quiet $opts --script "$file")
  local ir host frames
  ir=$(awk '/^summary:/ { print $2 }' "$out")
  # The stand-in's entry points, inclusive: collected only while inside them.
  # shellcheck disable=SC2086
  valgrind --tool=callgrind --callgrind-out-file="$out.host" -q \
    --toggle-collect='host::SimulatedAndroidHost::*' \
    "$BUILD_DIR/norra" --memory --quiet $opts --script "$file" > /dev/null
  host=$(awk '/^summary:/ { print $2 }' "$out.host")
  frames=$(sed -n 's/.*frames: \([0-9]*\).*/\1/p' <<< "$status" | tail -n 1)
  [ "$keep" = 1 ] || rm -f "$out" "$out.host"
  if [ -z "$ir" ] || [ -z "$frames" ]; then
    echo "frame_cost: no count from the $name run of $seconds s" >&2
    exit 1
  fi
  echo "$ir ${host:-0} $frames"
}

echo "instructions per frame ($BUILD_TYPE build; callgrind, each scene's script then ${SHORT} s and ${LONG} s):"
printf "  %-17s %10s %10s %8s\n" scene "per frame" "host share" frames
for s in "${scenes[@]}"; do
  IFS='|' read -r name opts steps <<< "$s"
  if [ ${#only[@]} -gt 0 ] && [[ ! " ${only[*]} " == *" $name "* ]]; then continue; fi
  read -r ir1 h1 f1 <<< "$(run "$name" "$opts" "$SHORT" "$steps")"
  read -r ir2 h2 f2 <<< "$(run "$name" "$opts" "$LONG" "$steps")"
  frames=$((f2 - f1))
  if [ "$frames" -le 0 ]; then
    echo "frame_cost: the $name runs have no frames between them" >&2
    exit 1
  fi
  printf "  %-17s %10d %10d %8d\n" "$name" $(((ir2 - ir1) / frames)) $(((h2 - h1) / frames)) "$frames"
  if [ "$keep" = 1 ]; then
    echo "      profiles: $work/callgrind.$name.$SHORT.out, $work/callgrind.$name.$LONG.out"
  fi
done

if [ "$start" = 1 ]; then
  echo
  echo "start-up (callgrind instructions; wall time of the plain run, best of 5):"
  for mode in wallpaper app; do
    flag=""
    [ "$mode" = app ] && flag="--app"
    # One frame, then the scene loaded: four seconds in which the content arrives.
    for what in "frames 1" "wait 4"; do
      printf '%s\n' "$what" > "$work/start.norra"
      out="$work/callgrind.start.out"
      # shellcheck disable=SC2086
      valgrind --tool=callgrind --callgrind-out-file="$out" -q "$BUILD_DIR/norra" --memory --quiet $flag \
        --script "$work/start.norra" > /dev/null
      ir=$(awk '/^summary:/ { print $2 }' "$out")
      rm -f "$out"
      best=""
      for _ in 1 2 3 4 5; do
        t0=$(date +%s%N)
        # shellcheck disable=SC2086
        "$BUILD_DIR/norra" --memory --quiet $flag --script "$work/start.norra" > /dev/null
        t=$((($(date +%s%N) - t0) / 1000))
        if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
      done
      printf "  %-9s %-8s %12d instructions, %6.1f ms\n" "$mode" "${what}" "$ir" "$(echo "$best / 1000" | bc -l)"
    done
  done
fi

if [ "$bench" = 1 ]; then
  echo
  echo "frame benchmarks (Google Benchmark; times vary with the machine's load):"
  "$BUILD_DIR/norra_bench" --benchmark_filter='^BM_(Frame|Scene)' --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true
fi
