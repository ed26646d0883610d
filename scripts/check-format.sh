#!/usr/bin/env bash
# Usage: scripts/check-format.sh
#
# Fails, listing them, when any of the sources scripts/format.sh formats differs from
# what clang-format-14 and the repository's .clang-format make of it. Changes nothing;
# scripts/format.sh puts the files right. CLANG_FORMAT names another clang-format binary.
set -euo pipefail
cd "$(dirname "$0")/.."

clang_format=${CLANG_FORMAT:-clang-format-14}
differing=()
while IFS= read -r file; do
  if ! "$clang_format" --style=file "$file" | cmp -s - "$file"; then
    differing+=("$file")
  fi
done < <(scripts/format.sh --list)

if [ ${#differing[@]} -gt 0 ]; then
  echo "Not formatted (run scripts/format.sh):" >&2
  printf '  %s\n' "${differing[@]}" >&2
  exit 1
fi
echo "format: all $(scripts/format.sh --list | wc -l) sources as .clang-format has them"
