#!/usr/bin/env bash
# Sets up a fresh machine, builds, and runs the app's main job: five seconds in the app view.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build
exec build/norra --app --seconds 5 "$@"
