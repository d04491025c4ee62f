#!/usr/bin/env bash
# ThreadSanitizer run of the tests where other threads call into the system: the
# Java host's callbacks racing the main loop. Usage: scripts/tsan.sh [extra ctest args]
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${BUILD_DIR:-build-tsan}
# Suites that start threads of their own; keep in step with their names. The HTTP
# suites run the client's worker and the loopback server's threads; the server
# suites run norra-server (built with the same sanitizer, which stops it at a race)
# under a room's load.
FILTER='^(BridgeThreads|BatteryListener|BatteryListenerOnStart|SimulatedHostBattery|SimulatedHostThreads|SimulatedHostDefault|BridgeCallbacks|SdkCallbackThread|SimulatedAdService|Ads|Reporting|GameServices|HttpTest|FakeHttp|LoopbackServer|ServerQuery|NorraServer|ServerLoad)\.'

scripts/build.sh "$BUILD_DIR" -DNORRA_TSAN=ON -DNORRA_BENCH=OFF
# The suppressions reach the servers the tests start too (they inherit the options).
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/scripts/tsan.supp ${TSAN_OPTIONS:-}"
cd "$BUILD_DIR"
# The suites are independent processes: they run side by side.
ctest -R "$FILTER" -j"$(nproc)" --output-on-failure --no-tests=error "$@"
