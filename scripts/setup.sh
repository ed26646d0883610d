#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need (the
# cross-compilers and emulators of the other machines' builds, and emscripten with a
# headless Chromium for the page, included), and generates
# the locales the tests run under (ja_JP.UTF-8, and de_DE.UTF-8 for a "," decimal
# separator). Does nothing when they are all there already.
#
# Usage: scripts/setup.sh
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config gettext
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev
  fonts-ipafont-gothic
  xvfb xauth x11-utils x11-xserver-utils imagemagick
  locales appstream desktop-file-utils time
  man-db groff-base shellcheck dpkg-dev clang-format-14
  clang-14 libclang-rt-14-dev libfuzzer-14-dev valgrind python3
  libmpfr-dev g++-aarch64-linux-gnu qemu-user mingw-w64 wine64
  emscripten nodejs node-acorn chromium chromium-driver python3-selenium
)
locales=(ja_JP de_DE)

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

available=$(locale -a)
for name in "${locales[@]}"; do
  if ! grep -qix "$name.utf8" <<<"$available"; then
    echo "Generating the locale $name.UTF-8"
    "${sudo_cmd[@]}" localedef -i "$name" -f UTF-8 "$name.UTF-8"
  fi
done
