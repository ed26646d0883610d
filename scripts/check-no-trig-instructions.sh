#!/usr/bin/env bash
# Fails when a program or library built by the project contains one of the x87's own
# sine, cosine or tangent instructions (fsin, fcos, fsincos, fptan, fpatan), whose last
# bits differ between processor makers: the calculation's sine and tangent are correctly
# rounded integer arithmetic on every backend, and must stay so.
#
# Usage: scripts/check-no-trig-instructions.sh BUILD_DIR...
#   Disassembles every ELF or PE program and static library the project ships or links
#   (objdump -d) under each BUILD_DIR and names each file and instruction found. The
#   test, fuzz and benchmark programs are left out: their oracles compute geometry with
#   the C library's functions on purpose, independent of ours, and MinGW's C library
#   uses these instructions.
set -euo pipefail

[ $# -gt 0 ] || { echo "usage: $0 BUILD_DIR..." >&2; exit 2; }

found=0
checked=0
while IFS= read -r -d '' file; do
  kind=$(file -b "$file")
  case "$kind" in
    ELF*x86-64* | PE32+*x86-64* | current\ ar\ archive*) ;;
    *) continue ;;
  esac
  checked=$((checked + 1))
  hits=$(objdump -d --no-show-raw-insn "$file" 2>/dev/null |
    grep -Eo '[[:space:]](fsin|fcos|fsincos|fptan|fpatan)([[:space:]]|$)' | sort | uniq -c || true)
  if [ -n "$hits" ]; then
    echo "$file:" >&2
    echo "$hits" >&2
    found=1
  fi
done < <(find "$@" -type f \( -perm -u+x -o -name '*.a' -o -name '*.exe' \) ! -path '*/CMakeFiles/*' \
  ! -path '*/wine/*' ! -path '*/tests/*' ! -path '*/fuzz/*' ! -path '*/bench/*' ! -path '*/_deps/*' \
  ! -name '*.sh' ! -name '*.py' -print0)

echo "$checked programs and libraries checked for processor sine and tangent instructions"
[ "$found" -eq 0 ] || { echo "processor sine or tangent instructions found (see above)" >&2; exit 1; }
