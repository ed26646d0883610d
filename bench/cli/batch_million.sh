#!/usr/bin/env bash
# Times `tsubasami-calc --batch` on a million generated rows of typical measurements
# read from a file, and reports rows per second and the peak resident memory.
#
# Usage: bench/cli/batch_million.sh [TSUBASAMI-CALC] [ROWS]
#   TSUBASAMI-CALC  the built executable (default: build/default/cli/tsubasami-calc)
#   ROWS            how many rows to generate (default: 1000000)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
calc=${1:-$root/build/default/cli/tsubasami-calc}
rows=${2:-1000000}
[ -x "$calc" ] || { echo "no executable at $calc; build it first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Lengths to the decimetre, angles to the tenth of a degree, one column-name row.
awk -v rows="$rows" 'BEGIN {
  srand(20261215)
  print "L1,L2,T1,T2,P1,P2"
  for (i = 0; i < rows; i++)
    printf "%.1f,%.1f,%.1f,%.1f,%.1f,%.1f\n", 50 + rand() * 450, 50 + rand() * 450,
           5 + rand() * 80, 5 + rand() * 80, 5 + rand() * 80, 5 + rand() * 80
}' > "$work/rows.csv"

run() {
  if [ -x /usr/bin/time ]; then
    LC_ALL=C /usr/bin/time -v -o "$work/time.txt" "$calc" --batch "$work/rows.csv"
  else
    LC_ALL=C "$calc" --batch "$work/rows.csv"
  fi
}

start=$(date +%s.%N)
run > "$work/out.csv" 2> "$work/err.txt"
end=$(date +%s.%N)

written=$(($(wc -l < "$work/out.csv") - 1))
[ "$written" -eq "$rows" ] || { echo "wrote $written rows for $rows" >&2; exit 1; }

awk -v rows="$rows" -v start="$start" -v end="$end" -v bytes="$(stat -c %s "$work/rows.csv")" 'BEGIN {
  seconds = end - start
  printf "rows: %d (%.1f MB)\nseconds: %.3f\nrows per second: %.0f\n", rows, bytes / 1e6, seconds, rows / seconds
}'
if [ -f "$work/time.txt" ]; then
  awk -F': ' '/Maximum resident set size/ { printf "peak RSS: %d kB\n", $2 }' "$work/time.txt"
else
  echo "peak RSS: unknown (/usr/bin/time is missing: apt-get install time)"
fi
