#!/usr/bin/env bash
# Usage: scripts/packager-builds.sh [release] [debian]
#
# Builds the project the way a packager does — no preset, no warnings-as-errors — and
# runs every test of each build:
#   release  cmake -DCMAKE_BUILD_TYPE=Release                      (build/packager-release)
#   debian   CMAKE_BUILD_TYPE=None with the flags of dpkg-buildflags, passed the way
#            Debian's cmake helper passes them                      (build/packager-debian)
# With no argument, both.
set -euo pipefail
cd "$(dirname "$0")/.."

build_and_test() {
  local folder=$1
  shift
  echo "== packager build: $folder"
  cmake -S . -B "$folder" -G Ninja "$@"
  cmake --build "$folder"
  ctest --test-dir "$folder" --output-on-failure
}

release_build() {
  build_and_test build/packager-release -DCMAKE_BUILD_TYPE=Release
}

debian_build() {
  local cppflags cxxflags ldflags
  cppflags=$(dpkg-buildflags --get CPPFLAGS)
  cxxflags=$(dpkg-buildflags --get CXXFLAGS)
  ldflags=$(dpkg-buildflags --get LDFLAGS)
  CXXFLAGS="$cxxflags $cppflags" LDFLAGS="$ldflags" \
    build_and_test build/packager-debian -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_INSTALL_PREFIX=/usr
}

kinds=("$@")
[ ${#kinds[@]} -gt 0 ] || kinds=(release debian)
for kind in "${kinds[@]}"; do
  case "$kind" in
    release) release_build ;;
    debian) debian_build ;;
    *) echo "usage: scripts/packager-builds.sh [release] [debian]" >&2; exit 2 ;;
  esac
done
