#!/usr/bin/env bash
# Reads the ELF headers of built executables and checks that each is hardened:
#   pie             a position-independent executable (type DYN, flag PIE)
#   relro           full RELRO: a GNU_RELRO segment and immediate binding (BIND_NOW)
#   stack-protector __stack_chk_fail referenced
#   fortify         some fortified libc call (__*_chk) referenced
#   nx-stack        a GNU_STACK segment that is not executable
# Usage: check_elf_hardening.sh [--no-fortify] [--skip REASON] EXECUTABLE...
# Prints "EXECUTABLE: missing: ..." for each executable that lacks a property and exits
# with 1; exits with 77 (skipped) after --skip.
set -eu  # no pipefail: "grep | grep -q" may end the first grep early

check_fortify=yes
while [ $# -gt 0 ]; do
  case "$1" in
    --no-fortify) check_fortify=no; shift ;;
    --skip) echo "skipped: $2"; exit 77 ;;
    "") shift ;;  # an option left empty by the build
    *) break ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: $0 [--no-fortify] [--skip REASON] EXECUTABLE..." >&2; exit 2; }

# The properties one executable lacks, in the order above.
missing_properties() {
  local file=$1 header dynamic segments symbols missing=()
  header=$(readelf -hW "$file")
  dynamic=$(readelf -dW "$file")
  segments=$(readelf -lW "$file")
  symbols=$(readelf --dyn-syms -W "$file")
  grep -qE 'Type:[[:space:]]+DYN' <<<"$header" && grep -qE 'FLAGS_1\).*\bPIE\b' <<<"$dynamic" || missing+=(pie)
  grep -qw GNU_RELRO <<<"$segments" && grep -qE '\(FLAGS\).*\bBIND_NOW\b|\(FLAGS_1\).*\bNOW\b' <<<"$dynamic" ||
    missing+=(relro)
  grep -qE '\b__stack_chk_fail\b' <<<"$symbols" || missing+=(stack-protector)
  if [ "$check_fortify" = yes ]; then
    grep -E '\b__[a-z0-9_]+_chk\b' <<<"$symbols" | grep -qv '__stack_chk_fail' || missing+=(fortify)
  fi
  # The flags column of GNU_STACK reads "RW" or "RWE".
  grep -E '^[[:space:]]*GNU_STACK' <<<"$segments" | grep -qvE '[[:space:]]RWE[[:space:]]' || missing+=(nx-stack)
  echo "${missing[*]}"
}

status=0
for file in "$@"; do
  [ -f "$file" ] || { echo "$file: no such file"; status=1; continue; }
  lacking=$(missing_properties "$file")
  if [ -n "$lacking" ]; then
    echo "$file: missing: $lacking"
    status=1
  else
    echo "$file: hardened"
  fi
done
exit $status
