#!/usr/bin/env bash
# Compares the x87 and the software extended backends answer for answer on the
# realistic corpus of readings and on the conversions' random corpus: they must give
# the same answer to every question, the sine and tangent being correctly rounded on
# both. Then rewrites the test data that pins the answers:
#
#   scripts/compare_backends.sh            build both, compare, rewrite the data files
#   scripts/compare_backends.sh --check    build both, compare, change nothing
#
# The x87 answers come from build/default, the software ones from build/soft (the
# "soft" preset). tests/calc/data/run_calculation_digests.txt receives one FNV-1a digest
# of the answers per block of 4096 questions; tests/calc/data/ill_conditioned_answers.txt
# the answers to the ill-conditioned readings (theta1 + theta2 at 270 degrees with
# phi1 = phi2 in whole degrees, or both elevations at 90 degrees), where the last bits of
# the sine and tangent decide the answer (the digests cover the rest). Any difference
# between the backends fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

check_only=false
[ "${1:-}" = "--check" ] && check_only=true

cmake --preset default >/dev/null
cmake --preset soft >/dev/null
cmake --build build/default --target calc_corpus_answers >/dev/null
cmake --build build/soft --target calc_corpus_answers >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/default/tests/calc/calc_corpus_answers >"$work/x87.txt"
build/soft/tests/calc/calc_corpus_answers >"$work/soft.txt"

# index<TAB>question<TAB>x87 answer<TAB>soft answer, for each line that differs.
paste "$work/x87.txt" "$work/soft.txt" |
  awk -F'\t' '$2 != $4 { printf "%d\t%s\t%s\t%s\n", NR - 1, $1, $2, $4 }' >"$work/differences.txt"

differing=$(wc -l <"$work/differences.txt")
echo "$(wc -l <"$work/x87.txt") questions, $differing answered differently by the two backends"
if [ "$differing" -ne 0 ]; then
  echo "index, question, x87 answer, software answer (the first 20):" >&2
  head -n 20 "$work/differences.txt" >&2
  exit 1
fi

$check_only && exit 0

python3 - "$work/x87.txt" tests/calc/data/run_calculation_digests.txt <<'PYTHON'
import sys
answers = [line.rstrip("\n").split("\t")[1] for line in open(sys.argv[1], encoding="utf-8")]
with open(sys.argv[2], "w", encoding="ascii") as out:
    out.write("# FNV-1a 64 of the answers, one line per block of 4096 readings\n")
    for first in range(0, len(answers), 4096):
        h = 0xCBF29CE484222325
        for answer in answers[first:first + 4096]:
            for byte in (answer + "\n").encode("utf-8"):
                h = ((h ^ byte) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
        out.write("%016x\n" % h)
PYTHON
{
  echo "# The ill-conditioned readings of the corpus and their answers:"
  echo "# index<TAB>question (L1 L2 T1 T2 P1 P2)<TAB>answer"
  awk -F'\t' '{
    n = split($1, q, " ")
    if (n == 6 && (q[3] + q[4] == 270 || q[5] == 90) && q[5] == q[6] && q[5] == int(q[5]))
      printf "%d\t%s\t%s\n", NR - 1, $1, $2
  }' "$work/x87.txt"
} >tests/calc/data/ill_conditioned_answers.txt
echo "rewrote tests/calc/data/run_calculation_digests.txt and ill_conditioned_answers.txt"
