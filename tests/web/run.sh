#!/usr/bin/env bash
# Builds the page (the wasm preset) and tests it: the module under Node against the
# native software build's answers, then the site in headless Chromium, then its size.
#
#   tests/web/run.sh [NATIVE_BUILD]     default build/soft (the soft preset, built)
#
# NATIVE_BUILD must hold tests/calc/calc_corpus_answers, tests/web/native/check_replies
# and cli/tsubasami-calc. The
# screenshots land in build/wasm/screenshots.
set -euo pipefail
cd "$(dirname "$0")/../.."

native=${1:-build/soft}
export NODE_PATH=/usr/share/nodejs

cmake --preset wasm >/dev/null
cmake --build --preset wasm

answers=$(mktemp)
trap 'rm -f "$answers"' EXIT
"$native/tests/calc/calc_corpus_answers" >"$answers"

echo "== the module under Node, against $native"
node --no-experimental-fetch tests/web/module_identity_test.js build/wasm/site "$answers"
node --no-experimental-fetch tests/web/batch_fixtures_test.js build/wasm/site tests/cli/fixtures
node --no-experimental-fetch tests/web/check_faces_test.js build/wasm/site "$native/tests/web/native/check_replies"

echo "== the page in headless Chromium"
/usr/bin/python3 tests/web/browser_test.py build/wasm/site build/wasm/screenshots "$native/cli/tsubasami-calc"

echo "== size"
bench/web/site_size.sh build/wasm/site
