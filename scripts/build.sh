#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given first, with extra CMake options
# after it), printing the build's progress. BUILD_TARGETS (names separated by spaces)
# builds only those targets and what they need; by default everything.
#
# A new build folder uses Ninja when it is installed (it starts each object as soon as
# what it needs is there), and ccache, when installed, keeps compiled objects in
# CCACHE_DIR, else in .ccache beside the build folder, so a rebuild of the same
# sources, in any folder, is mostly cache hits.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"
shift || true
if [ -z "${CMAKE_GENERATOR:-}" ] && [ ! -f "$dir/CMakeCache.txt" ] && command -v ninja > /dev/null; then
  export CMAKE_GENERATOR=Ninja
fi
if command -v ccache > /dev/null; then
  parent=$(dirname "$dir")
  mkdir -p "$parent"
  export CCACHE_DIR="${CCACHE_DIR:-$(cd "$parent" && pwd)/.ccache}"
  export CMAKE_C_COMPILER_LAUNCHER="${CMAKE_C_COMPILER_LAUNCHER:-ccache}"
  export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}"
fi
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" > /dev/null
targets=()
for t in ${BUILD_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$dir" -j"$(nproc)" "${targets[@]}"
