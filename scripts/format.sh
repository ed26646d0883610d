#!/usr/bin/env bash
# Usage: scripts/format.sh [--list]
#
# Formats every tracked C and C++ source with clang-format-14 and the repository's
# .clang-format, in place. --list prints the files it would format instead, one per
# line. Generated and third-party sources (none are tracked today) are left out by
# the patterns below. CLANG_FORMAT names another clang-format binary.
set -euo pipefail
cd "$(dirname "$0")/.."

clang_format=${CLANG_FORMAT:-clang-format-14}
# Paths that are not ours to format: generated code and copies of other projects.
excluded='(^|/)(third_party|3rdparty|vendor|generated)/|\.pb\.(cc|h)$'

list_sources() {
  git ls-files -- '*.c' '*.cc' '*.cpp' '*.h' '*.hpp' | grep -Ev "$excluded" || true
}

case "${1:-}" in
  --list) list_sources ;;
  "")
    mapfile -t files < <(list_sources)
    printf '%s\0' "${files[@]}" | xargs -0 -n 20 -P 2 "$clang_format" -i --style=file
    echo "formatted ${#files[@]} files with $("$clang_format" --version)"
    ;;
  *) sed -n '2,7p' "$0" >&2; exit 2 ;;
esac
