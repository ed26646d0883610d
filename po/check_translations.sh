#!/usr/bin/env bash
# Checks the translations of tsubasami-calc's own texts: po/tsubasami-calc.pot lists
# every text marked with Tr()/TrPlural() in cli/ and batch/, and po/ja.po translates each of them
# (nothing missing, untranslated or fuzzy, formats that msgfmt accepts).
#
# Usage: po/check_translations.sh
# After changing a text: regenerate the template with the xgettext line below (output
# po/tsubasami-calc.pot), then `msgmerge -U po/ja.po po/tsubasami-calc.pot` and translate.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

xgettext --from-code=UTF-8 -C -k -kTr -kTrPlural:1,2 --package-name=tsubasami-calc \
  --no-location --sort-output -o "$work/current.pot" cli/*.cpp cli/*/*.cpp batch/*.cpp batch/*/*.cpp
without_dates() { grep -v '^"POT-Creation-Date:' "$1"; }
if ! diff <(without_dates po/tsubasami-calc.pot) <(without_dates "$work/current.pot") >"$work/diff"; then
  echo "po/tsubasami-calc.pot is out of date with cli/ and batch/:" >&2
  cat "$work/diff" >&2
  exit 1
fi
msgcmp po/ja.po "$work/current.pot"
statistics=$(msgfmt --check --statistics -o /dev/null po/ja.po 2>&1)
case "$statistics" in
  *untranslated* | *fuzzy*) echo "po/ja.po: $statistics" >&2; exit 1 ;;
esac
echo "po/ja.po: $statistics"
