#!/usr/bin/env bash
# The installed package as a packager and a host program see it: installs a build
# into a temporary prefix, builds the small project in tests/consumer against it
# and runs it, then moves the prefix and runs the installed programs from /.
# Usage: scripts/package_test.sh [build-dir]  (default: build-package, a Release
# build made here; any configured build folder may be given)
set -euo pipefail
cd "$(dirname "$0")/.."
src=$(pwd)
build=${1:-build-package}
if [ ! -f "$build/CMakeCache.txt" ]; then
  scripts/build.sh "$build" -DCMAKE_BUILD_TYPE=Release -DNORRA_BENCH=OFF
else
  cmake --build "$build" -j"$(nproc)"
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$tmp/prefix" > "$tmp/install.log"
for f in bin/norra bin/norra-bundle bin/norra-server lib/cmake/norra/norraConfig.cmake lib/cmake/norra/norraTargets.cmake \
         include/norra/app/app_scene.h include/norra/platform/engine/core/runtime.h \
         share/norra/content/scene/base_layer.json; do
  [ -e "$tmp/prefix/$f" ] || fail "not installed: $f"
done
[ ! -e "$tmp/prefix/bin/norra-content-path" ] || fail "the build folder's content pointer was installed"
if grep -qF "$src/content" "$tmp/prefix/bin/norra"; then
  fail "the installed player holds the source content path $src/content"
fi

# Another project finds the package and links its composition root.
cmake -S tests/consumer -B "$tmp/consumer" -DCMAKE_PREFIX_PATH="$tmp/prefix" \
      -DCMAKE_BUILD_TYPE=Release > "$tmp/consumer.log" || { cat "$tmp/consumer.log"; fail "consumer configure"; }
cmake --build "$tmp/consumer" -j"$(nproc)"
(cd / && "$tmp/consumer/norra_consumer")

# The installed tree works wherever it is moved, from any folder.
mv "$tmp/prefix" "$tmp/moved"
out=$(cd / && env -u NORRA_CONTENT "$tmp/moved/bin/norra" --app --seconds 2 --data "$tmp/data")
echo "$out" | tail -n 3
echo "$out" | grep -q "mode: app" || fail "the installed player did not run the app view"
if echo "$out" | grep -q "missing"; then fail "the installed player misses content"; fi
(cd / && env -u NORRA_CONTENT "$tmp/moved/bin/norra-bundle" check) || fail "installed content out of date"

# Without content it says where it looked and exits 2.
rm -rf "$tmp/moved/share/norra/content"
set +e
err=$(cd / && env -u NORRA_CONTENT "$tmp/moved/bin/norra" --seconds 1 --memory 2>&1)
code=$?
set -e
[ "$code" -eq 2 ] || fail "without content the player exited $code, not 2"
echo "$err" | grep -qF "$tmp/moved/share/norra/content" || fail "the error does not name where it looked: $err"
echo "package test: passed"
