#!/usr/bin/env bash
# Usage: check_install.sh BUILD_DIR [--no-window]
#
# Installs a build into a temporary root, as a package would, and checks what a
# distribution expects there: the programs, the manual pages (English and Japanese)
# rendering without a warning, the machine-readable copyright file, the changelog, and
# with the window its desktop entry, metainfo, the session file's type and icons, each
# valid as the desktop's own tools read them.
set -euo pipefail

build_dir=${1:?usage: check_install.sh BUILD_DIR [--no-window]}
with_window=1
[ "${2:-}" = "--no-window" ] && with_window=0

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cmake --install "$build_dir" --prefix "$root/usr" >/dev/null
share="$root/usr/share"
app_id=io.github.tsubasami.tsubasami
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

expect_file() {
  [ -s "$root/$1" ] || fail "missing $1"
}

render_manual_page() {
  local page=$1 warnings
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page renders with warnings: $warnings"
}

pages=(tsubasami-calc)
programs=(tsubasami-calc)
if [ "$with_window" -eq 1 ]; then
  pages+=(tsubasami)
  programs+=(tsubasami)
fi

for program in "${programs[@]}"; do
  expect_file "usr/bin/$program"
done
for page in "${pages[@]}"; do
  for folder in man/man1 man/ja/man1; do
    expect_file "usr/share/$folder/$page.1.gz"
    [ -s "$share/$folder/$page.1.gz" ] && render_manual_page "$share/$folder/$page.1.gz"
  done
done

expect_file usr/share/locale/ja/LC_MESSAGES/tsubasami-calc.mo
expect_file usr/share/doc/tsubasami/copyright
expect_file usr/share/doc/tsubasami/changelog.gz
head -n 1 "$share/doc/tsubasami/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright is not in the machine-readable format"

if [ "$with_window" -eq 1 ]; then
  expect_file "usr/share/applications/$app_id.desktop"
  expect_file "usr/share/metainfo/$app_id.metainfo.xml"
  expect_file "usr/share/mime/packages/$app_id-session.xml"  # the session file's type
  expect_file usr/share/icons/hicolor/scalable/apps/tsubasami.svg
  for size in 16 24 32 48 64 128 256; do
    expect_file "usr/share/icons/hicolor/${size}x${size}/apps/tsubasami.png"
  done
  if command -v desktop-file-validate >/dev/null; then
    report=$(desktop-file-validate "$share/applications/$app_id.desktop" 2>&1) ||
      fail "desktop entry invalid"
    [ -z "$report" ] || fail "desktop-file-validate says: $report"
  fi
  if command -v appstreamcli >/dev/null; then
    report=$(appstreamcli validate --pedantic --no-net --no-color \
      "$share/metainfo/$app_id.metainfo.xml" 2>&1) || fail "metainfo invalid"
    if grep -qE '^[IWEP]: ' <<<"$report"; then
      fail "appstreamcli validate --pedantic says: $report"
    fi
  fi
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures problem(s) in the installed tree"
  exit 1
fi
echo "installed tree complete: ${programs[*]}, manual pages, copyright, changelog"
