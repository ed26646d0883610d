#!/usr/bin/env bash
# Sets up a Debian 12 machine with what the tests need (scripts/setup.sh test), builds
# everything of the default preset and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh test
cmake --preset default
cmake --build --preset default
ctest --preset default
