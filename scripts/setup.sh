#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
packages=(g++ clang make cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev
          nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev libssl-dev)
# The build tool and the compiler cache scripts/build.sh uses when they are there.
packages+=(ninja-build ccache)
# Pictures (captures and snapshots).
packages+=(libpng-dev)
# Text in pictures: FreeType, a Latin font and a fallback with Chinese letters.
packages+=(libfreetype-dev fonts-dejavu-core fonts-droid-fallback)
# Rigid bodies (the engine's physics world).
packages+=(libbullet-dev)
# Time zones (the tests read time stamps in zones with summer time).
packages+=(tzdata)
# The fuzz targets (scripts/fuzz.sh): clang and its libFuzzer and sanitizer runtimes.
packages+=(clang libclang-rt-14-dev)
# The player's sound device in real-time runs (optional at build time).
packages+=(libsdl2-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
