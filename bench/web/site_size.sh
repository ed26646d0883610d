#!/usr/bin/env bash
# Reports the size of the built page, file by file, as served and gzip-compressed (-9),
# and checks the whole site against its budget of 300 KB compressed.
#
#   bench/web/site_size.sh [SITE_DIR]     default build/wasm/site
#
# Exits 1 when the compressed total is over the budget.
set -euo pipefail

site=${1:-build/wasm/site}
budget=$((300 * 1024))

total_raw=0
total_gzip=0
printf '%-24s %10s %10s\n' file bytes gzip
for file in "$site"/*; do
  [ -f "$file" ] || continue
  raw=$(stat -c %s "$file")
  packed=$(gzip -9 -c "$file" | wc -c)
  total_raw=$((total_raw + raw))
  total_gzip=$((total_gzip + packed))
  printf '%-24s %10d %10d\n' "$(basename "$file")" "$raw" "$packed"
done
printf '%-24s %10d %10d\n' total "$total_raw" "$total_gzip"
echo "compressed: $((total_gzip * 100 / budget)) % of the 300 KB budget"
[ "$total_gzip" -le "$budget" ]
