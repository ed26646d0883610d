#!/usr/bin/env bash
# Builds the page (the wasm preset) and tests it: the modules under Node against the
# native software build's answers, then the site in headless Chromium (with axe-core,
# installed from npm into build/web-tools, never into the site), then its size.
#
#   tests/web/run.sh [NATIVE_BUILD [TEST...]]    default build/soft (the soft preset, built)
#
# NATIVE_BUILD must hold tests/calc/calc_corpus_answers, tests/web/native/check_replies
# and cli/tsubasami-calc. TEST names browser tests to run alone (browser_test.py's
# modules, classes or methods: layout_test.LayoutTest), skipping the Node tests. The
# screenshots land in build/wasm/screenshots.
set -euo pipefail
cd "$(dirname "$0")/../.."

native=${1:-build/soft}
shift || true
export NODE_PATH=/usr/share/nodejs

cmake --preset wasm >/dev/null
cmake --build --preset wasm

axe_version=4.10.3
axe=build/web-tools/node_modules/axe-core/axe.min.js
if ! grep -qs "axe v$axe_version" "$axe"; then
  echo "== axe-core $axe_version from npm, into build/web-tools"
  npm install --prefix build/web-tools --no-save --no-audit --no-fund --loglevel=error "axe-core@$axe_version"
fi

if [ $# -eq 0 ]; then
  answers=$(mktemp)
  trap 'rm -f "$answers"' EXIT
  "$native/tests/calc/calc_corpus_answers" >"$answers"

  echo "== the modules under Node, against $native"
  node --no-experimental-fetch tests/web/module_identity_test.js build/wasm/site "$answers"
  node --no-experimental-fetch tests/web/batch_fixtures_test.js build/wasm/site tests/cli/fixtures
  node --no-experimental-fetch tests/web/check_faces_test.js build/wasm/site "$native/tests/web/native/check_replies"
  node --no-experimental-fetch tests/web/session_api_test.js build/wasm/site tests/cli/session_fixtures \
    "$native/cli/tsubasami-calc"
fi

echo "== the page in headless Chromium"
/usr/bin/python3 tests/web/browser_test.py build/wasm/site build/wasm/screenshots "$native/cli/tsubasami-calc" \
  "$axe" "$@"

echo "== size"
bench/web/site_size.sh build/wasm/site
