#!/usr/bin/env bash
# Usage: scripts/check-python.sh
#
# Runs flake8 (settings in .flake8) on every Python file the repository tracks, and
# fails on any finding, as clang-format and shellcheck do for the C++ and the scripts.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -d '' files < <(git ls-files -z '*.py')
echo "flake8: ${#files[@]} files"
flake8 "${files[@]}"
