#!/usr/bin/env bash
# Serves the built page (build/wasm/site, from `cmake --build --preset wasm`) on this
# machine only, for trying it in a browser:
#
#   scripts/serve-web.sh [PORT] [SITE_DIR]     default port 8080
#
# Then open http://127.0.0.1:PORT/ . Ctrl+C stops it. The folder is a complete static
# site: any static web host serves it as it is (over https, for the offline cache).
set -euo pipefail
cd "$(dirname "$0")/.."

port=${1:-8080}
site=${2:-build/wasm/site}
if [ ! -f "$site/index.html" ]; then
  echo "serve-web.sh: no $site/index.html; build it with: cmake --preset wasm && cmake --build --preset wasm" >&2
  exit 1
fi
echo "Serving $site at http://127.0.0.1:$port/ (Ctrl+C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
