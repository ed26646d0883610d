#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds the program and starts its window.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset default
cmake --build --preset default --target tsubasami
exec build/default/ui/tsubasami "$@"
