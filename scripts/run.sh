#!/usr/bin/env bash
# Sets up a fresh machine, builds what the main job needs (the player; it reads the
# content from the source tree), and runs it: five seconds in the app view. The build
# folder and its flags are those of scripts/test.sh, which then builds only the rest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
BUILD_TARGETS=norra scripts/build.sh build -DCMAKE_BUILD_TYPE=Release -DNORRA_WERROR=ON
exec build/norra --app --seconds 5 "$@"
