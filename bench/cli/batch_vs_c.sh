#!/usr/bin/env bash
# Measures `tsubasami-calc --batch` against a plain C program (reference_batch.c:
# strtod, double sin/tan/sqrt, printf "%.1f") on the same million realistic rows
# (a column-name row, then six values with one or two decimals), and reports both
# processor times (best of several runs) and their ratio; below 1.00 the batch is faster.
# A second run on the same rows with a team and a notes column, in another column
# order, shows what column mapping and pass-through columns cost.
#
# Usage: bench/cli/batch_vs_c.sh [TSUBASAMI-CALC] [ROWS] [RUNS]
#   TSUBASAMI-CALC  the built executable (default: build/default/cli/tsubasami-calc)
#   ROWS            rows to generate (default: 1000000)
#   RUNS            timed runs of each program, the best counts (default: 5)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
calc=${1:-$root/build/default/cli/tsubasami-calc}
rows=${2:-1000000}
runs=${3:-5}
[ -x "$calc" ] || { echo "no executable at $calc; build it first" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (apt-get install time)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cc -O2 -ffp-contract=off -o "$work/reference_batch" "$root/bench/cli/reference_batch.c" -lm

# Lengths of 50 to 500 m with one decimal, angles of 5 to 85 degrees with two.
awk -v rows="$rows" 'BEGIN {
  srand(20261215)
  print "L1,L2,θ1,θ2,φ1,φ2"
  for (i = 0; i < rows; i++)
    printf "%.1f,%.1f,%.2f,%.2f,%.2f,%.2f\n", 50 + rand() * 450, 50 + rand() * 450,
           5 + rand() * 80, 5 + rand() * 80, 5 + rand() * 80, 5 + rand() * 80
}' > "$work/rows.csv"
# The same flights with a team first, the columns reordered and a notes column.
awk -F, 'BEGIN { OFS = "," }
  NR == 1 { print "班", "φ1", "θ1", "L1", "L2", "θ2", "φ2", "メモ"; next }
  { print "A" NR % 7, $5, $3, $1, $2, $4, $6, (NR % 3 ? "" : "風") }' "$work/rows.csv" > "$work/named.csv"

# best_time OUTPUT COMMAND...: the best processor time (user + system) of RUNS runs, in
# seconds. Processor time rather than wall time, so that other work on a shared machine
# weighs less.
best_time() {
  local output=$1 best=""
  shift
  for _ in $(seq "$runs"); do
    LC_ALL=C /usr/bin/time -f '%U %S' -o "$work/time.txt" "$@" > "$output" 2> "$work/err.txt"
    best=$(awk -v b="$best" '{ t = $1 + $2; print (b == "" || t < b) ? t : b }' "$work/time.txt")
  done
  echo "$best"
}

c_time=$(best_time "$work/c.csv" "$work/reference_batch" "$work/rows.csv")
batch_time=$(best_time "$work/batch.csv" "$calc" --batch "$work/rows.csv")
named_time=$(best_time "$work/named_out.csv" "$calc" --batch "$work/named.csv")

written=$(($(wc -l < "$work/batch.csv") - 1))
[ "$written" -eq "$rows" ] || { echo "the batch wrote $written rows for $rows" >&2; exit 1; }
differing=$(paste -d'\n' <(cut -d, -f8 "$work/batch.csv") <(cut -d, -f8 "$work/c.csv") |
  awk 'NR % 2 { a = $0; next } a != $0 { n++ } END { print n + 0 }')

awk -v rows="$rows" -v c="$c_time" -v b="$batch_time" -v n="$named_time" -v d="$differing" 'BEGIN {
  printf "rows: %d\n", rows
  printf "plain C (strtod, double, printf): %.3f s\n", c
  printf "tsubasami-calc --batch:           %.3f s\n", b
  printf "ratio batch / C:                  %.2f\n", b / c
  printf "named, reordered, pass-through:   %.3f s (%+.1f%% against positional)\n", n, (n / b - 1) * 100
  printf "answers that differ from the C program (x87 against double): %d\n", d
}'
