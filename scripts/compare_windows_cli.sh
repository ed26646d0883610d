#!/usr/bin/env bash
# Runs the Linux tsubasami-calc and the Windows one (under Wine) on the same inputs and
# compares everything they print, byte for byte: exit codes, standard output and
# standard error of a few hundred single calculations (realistic readings, edge
# cases, --check) under the C, Japanese and German locales, and of batches in every
# dialect (UTF-8 with and without a byte order mark, UTF-16 "Unicode text" in both
# byte orders, CP932; commas, semicolons, tabs; LF, CRLF and CR; broken bytes of each
# encoding), the spreadsheet fixtures and the batch fuzzer's kept inputs.
#
# Usage: scripts/compare_windows_cli.sh [LINUX_BUILD [WINDOWS_BUILD]]
#   LINUX_BUILD    a build folder of the default preset (default: build/default)
#   WINDOWS_BUILD  a build folder of the mingw preset (default: build/mingw)
# Both need their cli_compare_runner built (cmake --build --preset ... builds it).
set -euo pipefail
cd "$(dirname "$0")/.."

linux_build=${1:-build/default}
windows_build=${2:-build/mingw}
linux_runner=$linux_build/tests/cli/cli_compare_runner
windows_runner=$windows_build/tests/cli/cli_compare_runner.exe
for runner in "$linux_runner" "$windows_runner"; do
  [ -f "$runner" ] || { echo "no $runner: build it first" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cases=$work/cases

# One case: the environment, the standard input file (or -), then the arguments.
add_case() {
  local IFS=$'\t'
  printf '%s\n' "$*" >>"$cases"
}

# Realistic readings: lengths in centimetres, angles in tenths and hundredths of a degree.
realistic_readings() {
  awk -v count="$1" -v seed="$2" 'BEGIN {
    srand(seed)
    for (i = 0; i < count; i++) {
      printf "%.2f\t%.2f\t%.1f\t%.2f\t%.1f\t%.2f\n", 1 + rand() * 3000, 1 + rand() * 3000,
        rand() * 90, rand() * 90, 0.1 + rand() * 89.8, 0.1 + rand() * 89.8
    }
  }'
}

single_cases() {
  local readings
  while IFS= read -r readings; do
    add_case "LC_ALL=C" - "$readings"
  done < <(realistic_readings 160 20261215)
  while IFS= read -r readings; do
    add_case "LC_ALL=C" - --check "$readings"
    add_case "LC_ALL=ja_JP.UTF-8" - --check --reading-error=0.25 "$readings"
  done < <(realistic_readings 20 7)
  while IFS= read -r readings; do
    add_case "LC_ALL=de_DE.UTF-8" - "${readings//./,}"
  done < <(realistic_readings 20 11)
  local edge
  local edges=(
    "0 0 0 0 0 0" "100 100 45 45 0 45" "100 100 45 45 45 0" "100 100 45 45 90 90"
    "100 100 0 0 45 45" "100 100 90 90 45 45" "1e308 1e308 45 45 89.9 89.9" "1e-320 1 45 45 45 45"
    "-100 100 45 45 45 45" "-.5 -0 45 45 45 45" "nan 100 45 45 45 45" "inf 100 45 45 45 45"
    "0x10 100 45 45 45 45" "1,5 100 45 45 45 45" "１００ 100 45 45 45 45" "100 100 45 45 45 45 45"
    "100 100 45" "100 100 360 -360 720 45" "1e400 100 45 45 45 45" "100.000000000000000001 100 45 45 45 45"
    "100 100 44.99999999999999 45 45 45" "99999999999999999999 1 89.999 0.001 89.999 0.001"
    "--help" "--version" "-h" "--bogus" "--reading-error=1 100 100 45 45 45 45"
    "--check --reading-error=-1 100 100 45 45 45 45" "--check --reading-error=abc 100 100 45 45 45 45"
    "--check 100 100 45 46 45 44" "--check 100 100 45 45 45 45" "--strict 1 2 3 4 5 6"
    "-- -1 -2 -3 -4 -5 -6" "--batch a.csv b.csv" "--delimiter=x --batch"
  )
  for edge in "${edges[@]}"; do
    add_case "LC_ALL=C" - "${edge// /$'\t'}"
    add_case "LC_ALL=ja_JP.UTF-8" - "${edge// /$'\t'}"
  done
  # The system's own words for a missing file are English in both only under C.
  add_case "LC_ALL=C" - --batch missing.csv
  add_case "LC_ALL=de_DE.UTF-8" - 100,5 100 45 45 45,5 45
  add_case "LC_ALL=de_DE.UTF-8" - 100.5 100 45 45 45 45
  add_case "LANG=ja_JP.UTF-8 LANGUAGE=ja" - 0 0 0 0 0 0
  add_case "LANG=ja_JP.UTF-8 LC_MESSAGES=C" - 100 100 45 45 0 45
  add_case "LC_ALL=C LANGUAGE=ja" - 100 100 45 45 0 45
}

# The rows every dialect carries: answers, no answers, bad values, a bad row, a quoted field.
write_rows() {
  local d=$1
  printf 'L1%sL2%sθ1%sθ2%sφ1%sφ2%snote\n' "$d" "$d" "$d" "$d" "$d" "$d"
  realistic_readings 30 3 | tr '\t' "$d" | sed "s/\$/${d}観測/"
  printf '100%s100%s45%s45%s0%s45%sゼロ\n' "$d" "$d" "$d" "$d" "$d" "$d"
  printf '100%s100%s45%s45%sabc%s45%s\n' "$d" "$d" "$d" "$d" "$d" "$d"
  printf '1%s2%s3\n' "$d" "$d"
  printf '# a comment\n\n'
  printf '100%s100%s45%s45%s45%s45%s"quoted%s ""note"""\n' "$d" "$d" "$d" "$d" "$d" "$d" "$d"
  printf '1e308%s1e308%s45%s45%s89.9%s89.9%soverflow\n' "$d" "$d" "$d" "$d" "$d" "$d"
}

batch_files() {
  local b=$work/batch
  mkdir -p "$b"
  write_rows , >"$b/plain.csv"
  write_rows ';' >"$b/semicolon.csv"
  write_rows $'\t' >"$b/tab.tsv"
  sed 's/$/\r/' "$b/plain.csv" >"$b/crlf.csv"
  tr '\n' '\r' <"$b/plain.csv" >"$b/cr.csv"
  { printf '\xEF\xBB\xBF'; cat "$b/crlf.csv"; } >"$b/utf8-bom.csv"
  { printf '\xFF\xFE'; sed 's/$/\r/' "$b/tab.tsv" | iconv -f UTF-8 -t UTF-16LE; } >"$b/unicode-text.txt"
  { printf '\xFE\xFF'; iconv -f UTF-8 -t UTF-16BE "$b/plain.csv"; } >"$b/utf16be.csv"
  sed 's/$/\r/' "$b/plain.csv" | iconv -f UTF-8 -t CP932 >"$b/cp932.csv"
  # Broken bytes: a stray continuation, a cut sequence, an overlong form, a surrogate.
  { cat "$b/plain.csv"; printf '100,100,45,45,45,45,\x80x\xE3\x81,\xC0\xAF\xED\xA0\x80\n1,2,3,4,5,\xF4\x90'; } >"$b/broken-utf8.csv"
  # UTF-16 with a lone low surrogate, a high one before a letter, and an odd last byte.
  { cat "$b/unicode-text.txt"; printf '1\x00\x00\xDC\t\x00\x00\xD8A\x00\r\x00\n\x00\x31'; } >"$b/broken-utf16.txt"
  # CP932 with a lead byte before a bad trail byte, unassigned bytes, and a cut lead byte.
  { cat "$b/cp932.csv"; printf '100,100,45,45,45,45,\x81\x20\xA0\xFD\xEF\x40\r\n1,2,3,4,5,6,\x82'; } >"$b/broken-cp932.csv"
  local fixture
  for fixture in tests/cli/fixtures/*/input.*; do
    cp "$fixture" "$b/fixture-$(basename "$(dirname "$fixture")").${fixture##*.}"
  done
  local kept
  for kept in fuzz/corpus/batch/*; do
    tail -c +2 "$kept" >"$b/fuzz-$(basename "$kept")"  # the first byte chooses the fuzzer's set-up
  done
}

batch_cases() {
  local file name
  for file in "$work"/batch/*; do
    name=batch/$(basename "$file")
    add_case "LC_ALL=C" - --batch "$name"
    add_case "LC_ALL=ja_JP.UTF-8" - --batch --check "$name"
    add_case "LC_ALL=de_DE.UTF-8" "$name" --batch --strict
  done
  add_case "LC_ALL=C" batch/plain.csv --batch --delimiter=, -
  add_case "LC_ALL=C" batch/semicolon.csv --batch --delimiter=tab
  add_case "LC_ALL=ja_JP.UTF-8" batch/cp932.csv --batch --check --reading-error=1
}

: >"$cases"
single_cases
batch_files
batch_cases

windows_record() {
  WINEDEBUG=-all WINEPREFIX=$PWD/$windows_build/wine /usr/lib/wine/wine64 "$windows_runner" "$cases" >"$work/windows.record"
}

"$linux_runner" "$cases" >"$work/linux.record"
windows_record || true
count=$(grep -c . "$cases")
same() { cmp -s "$work/linux.record" "$work/windows.record"; }
# Wine itself now and then drops a run under load; a difference must show twice.
if ! same; then
  echo "compare_windows_cli: a difference on the first run under Wine; running the Windows side again" >&2
  windows_record || true
fi
if same; then
  echo "compare_windows_cli: $count runs, $(wc -c <"$work/linux.record") bytes: the same on Linux and Windows"
  exit 0
fi
echo "compare_windows_cli: Linux and Windows differ:" >&2
diff -a "$work/linux.record" "$work/windows.record" | head -60 >&2 || true
exit 1
