#!/usr/bin/env bash
# Usage: scripts/check-js.sh
#
# Checks every JavaScript file the repository tracks (scripts/lint_js.js): ECMAScript
# 2020, 'use strict', no undeclared globals. Fails on any finding, as flake8, clang-format
# and shellcheck do for the Python, the C++ and the scripts.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -d '' files < <(git ls-files -z '*.js')
NODE_PATH=/usr/share/nodejs node scripts/lint_js.js "${files[@]}"
