#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need, the
# cross-compilers and emulators of the other machines' builds included.
# Does nothing when they are all there already.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev
  fonts-ipafont-gothic
  xvfb xauth x11-utils imagemagick
  locales appstream desktop-file-utils time
  clang-14 libclang-rt-14-dev libfuzzer-14-dev valgrind python3
  libmpfr-dev g++-aarch64-linux-gnu qemu-user mingw-w64 wine64
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
