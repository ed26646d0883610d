#!/usr/bin/env bash
# Reports the size of the built page, file by file, as served and gzip-compressed (-9),
# and checks it against two budgets: the calculator's page (everything but the session's
# own files) at most 300 KB compressed, and the launch-day session's own page (its HTML,
# scripts and the module only it loads) at most 200 KB besides what it shares.
#
#   bench/web/site_size.sh [SITE_DIR]     default build/wasm/site
#
# Exits 1 when either part is over its budget.
set -euo pipefail

site=${1:-build/wasm/site}
session_files=" session.html session.css session.js session-files.js session-sheets.js tsubasami-session.js tsubasami-session.wasm "

# Prints one part's table; its compressed total goes to the variable named by $2.
report() {
  local which=$1 total_name=$2 raw packed name total_raw=0 total_gzip=0
  printf '%-24s %10s %10s\n' "$which" bytes gzip
  for file in "$site"/*; do
    [ -f "$file" ] || continue
    name=$(basename "$file")
    case "$session_files" in
      *" $name "*) [ "$which" = session ] || continue ;;
      *) [ "$which" = calculator ] || continue ;;
    esac
    raw=$(stat -c %s "$file")
    packed=$(gzip -9 -c "$file" | wc -c)
    total_raw=$((total_raw + raw))
    total_gzip=$((total_gzip + packed))
    printf '  %-22s %10d %10d\n' "$name" "$raw" "$packed"
  done
  printf '  %-22s %10d %10d\n' total "$total_raw" "$total_gzip"
  printf -v "$total_name" '%d' "$total_gzip"
}

calculator_gzip=0
session_gzip=0
report calculator calculator_gzip
echo "calculator's page compressed: $((calculator_gzip * 100 / (300 * 1024))) % of its 300 KB budget"
report session session_gzip
echo "session's own files compressed: $((session_gzip * 100 / (200 * 1024))) % of their 200 KB budget"
[ "$calculator_gzip" -le $((300 * 1024)) ] && [ "$session_gzip" -le $((200 * 1024)) ]
