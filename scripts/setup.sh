#!/usr/bin/env bash
# Installs the Debian 12 packages one purpose needs, and generates the locales the tests
# run under (ja_JP.UTF-8, and de_DE.UTF-8 for a "," decimal separator). Says what it will
# install before it does; does nothing when everything is there already.
#
# Usage: scripts/setup.sh [run|test|ci]
#   run   building and starting the program (scripts/run.sh): compiler, Qt, the font
#   test  besides, building and passing every test of the default build (scripts/test.sh):
#         GoogleTest, Google Benchmark, MPFR, Xvfb with a window manager (openbox), the
#         packaging checks' tools, locales, cairo and pango for the tool's PDF sheets and
#         poppler's pdftotext to read them back
#   ci    besides, what the rest of .ci/run uses: clang and libFuzzer, valgrind, the
#         cross-compilers and their emulators (aarch64, mingw-w64 and Wine), emscripten
#         with a headless Chromium for the page (and npm, which fetches axe-core for its
#         accessibility check), shellcheck and clang-format
# Without an argument: test.
set -euo pipefail

purpose=${1:-test}

run_packages=(
  g++ cmake ninja-build pkg-config gettext
  qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev libxcb1-dev
  fonts-ipafont-gothic
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev libmpfr-dev zlib1g-dev python3
  xvfb xauth x11-utils x11-xserver-utils imagemagick openbox
  locales appstream desktop-file-utils time man-db groff-base dpkg-dev
  libcairo2-dev libpango1.0-dev poppler-utils
)
ci_packages=(
  file binutils shellcheck clang-format-14 flake8
  clang-14 libclang-rt-14-dev libfuzzer-14-dev valgrind
  g++-aarch64-linux-gnu qemu-user mingw-w64 wine64
  emscripten nodejs node-acorn chromium chromium-driver python3-selenium
)

case "$purpose" in
  run) packages=("${run_packages[@]}") locales=() ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") locales=(ja_JP de_DE) ;;
  ci) packages=("${run_packages[@]}" "${test_packages[@]}" "${ci_packages[@]}") locales=(ja_JP de_DE) ;;
  *) echo "usage: $0 [run|test|ci]" >&2; exit 2 ;;
esac
# npm fetches axe-core for the page's accessibility check (tests/web/run.sh); a nodejs
# from elsewhere than Debian may bring its own, and then conflicts with Debian's.
if [ "$purpose" = ci ] && ! command -v npm >/dev/null; then
  packages+=(npm)
fi

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing for '$purpose' (${#missing[@]} Debian packages and what they need): ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [ ${#locales[@]} -gt 0 ]; then
  available=$(locale -a)
  for name in "${locales[@]}"; do
    if ! grep -qix "$name.utf8" <<<"$available"; then
      echo "Generating the locale $name.UTF-8"
      "${sudo_cmd[@]}" localedef -i "$name" -f UTF-8 "$name.UTF-8"
    fi
  done
fi
