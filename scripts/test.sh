#!/usr/bin/env bash
# Sets up a fresh machine, builds with warnings as errors, runs every test, then
# installs the build and checks the package (scripts/package_test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build -DNORRA_WERROR=ON
(cd build && ctest -j"$(nproc)" --output-on-failure)
scripts/package_test.sh build
