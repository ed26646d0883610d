#!/usr/bin/env bash
# Sets up a Debian 12 machine with what building and running the program needs (the
# compiler, Qt and the font; scripts/setup.sh run), builds the program alone (the "app"
# preset: no tests, no benchmarks) and starts its window.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh run
cmake --preset app
cmake --build --preset app --target tsubasami
exec build/app/ui/tsubasami "$@"
