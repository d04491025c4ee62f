#!/usr/bin/env bash
# Sets up a fresh machine, builds a Release build with warnings as errors (the folder
# and flags scripts/run.sh uses, so what it built is not built again), runs every
# test, then installs the build and checks the package (scripts/package_test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build -DCMAKE_BUILD_TYPE=Release -DNORRA_WERROR=ON
(cd build && ctest -j"$(nproc)" --output-on-failure)
scripts/package_test.sh build
