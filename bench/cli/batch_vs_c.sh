#!/usr/bin/env bash
# Measures `tsubasami-calc --batch` against a plain C program (reference_batch.c:
# strtod, double sin/tan/sqrt, printf "%.1f") on the same million realistic rows
# (a column-name row, then six values with one or two decimals), and reports both
# processor times (best of several runs) and their ratio; below 1.00 the batch is faster.
# The same rows in another column order, then with a team and a notes column besides,
# show what column mapping and pass-through columns cost.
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

# The same flights in the named file's column order without the two pass-through
# columns: what column mapping alone costs.
awk -F, 'BEGIN { OFS = "," } { print $2, $3, $4, $5, $6, $7 }' "$work/named.csv" > "$work/reordered.csv"

# cpu_time OUTPUT COMMAND...: the processor time (user + system) of one run, in seconds,
# to the microsecond. Processor time rather than wall time, so that other work on a
# shared machine weighs less.
cpu_time() {
  local output=$1
  shift
  python3 -c '
import resource, subprocess, sys
with open(sys.argv[1], "wb") as out, open(sys.argv[2], "wb") as err:
    subprocess.run(sys.argv[3:], stdout=out, stderr=err, check=True)
usage = resource.getrusage(resource.RUSAGE_CHILDREN)
print(f"{usage.ru_utime + usage.ru_stime:.6f}")' "$output" "$work/err.txt" "$@"
}

# The best of RUNS runs of each program, the programs taking turns so that a busy spell
# of the machine weighs on all of them alike.
c_time="" batch_time="" reordered_time="" named_time=""
best() { awk -v b="$1" -v t="$2" 'BEGIN { print (b == "" || t < b) ? t : b }'; }
for _ in $(seq "$runs"); do
  c_time=$(best "$c_time" "$(cpu_time "$work/c.csv" "$work/reference_batch" "$work/rows.csv")")
  batch_time=$(best "$batch_time" "$(cpu_time "$work/batch.csv" "$calc" --batch "$work/rows.csv")")
  reordered_time=$(best "$reordered_time" "$(cpu_time "$work/reordered_out.csv" "$calc" --batch "$work/reordered.csv")")
  named_time=$(best "$named_time" "$(cpu_time "$work/named_out.csv" "$calc" --batch "$work/named.csv")")
done

written=$(($(wc -l < "$work/batch.csv") - 1))
[ "$written" -eq "$rows" ] || { echo "the batch wrote $written rows for $rows" >&2; exit 1; }
differing=$(paste -d'\n' <(cut -d, -f8 "$work/batch.csv") <(cut -d, -f8 "$work/c.csv") |
  awk 'NR % 2 { a = $0; next } a != $0 { n++ } END { print n + 0 }')

awk -v rows="$rows" -v c="$c_time" -v b="$batch_time" -v r="$reordered_time" -v n="$named_time" -v d="$differing" 'BEGIN {
  printf "rows: %d\n", rows
  printf "plain C (strtod, double, printf): %.3f s\n", c
  printf "tsubasami-calc --batch:           %.3f s\n", b
  printf "ratio batch / C:                  %.2f\n", b / c
  printf "columns reordered by name:        %.3f s (%+.1f%% against positional)\n", r, (r / b - 1) * 100
  printf "reordered, with team and notes:   %.3f s (%+.1f%% against positional)\n", n, (n / b - 1) * 100
  printf "answers that differ from the C program (x87 against double): %d\n", d
}'
