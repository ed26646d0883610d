#!/usr/bin/env bash
# Usage: scripts/check-package.sh BUILD_DIR
#
# Builds the .deb of a configured and built tree with CPack, installs it with apt as a
# user would, checks that both programs, their manual pages and the package's documents
# are where they belong, and removes the package again. Needs root (or sudo).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${1:?usage: scripts/check-package.sh BUILD_DIR}
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

rm -rf "$build_dir/packages"
cpack --config "$build_dir/CPackConfig.cmake" >/dev/null
package=$(find "$build_dir/packages" -maxdepth 1 -name 'tsubasami_*.deb' | head -n 1)
[ -n "$package" ] || { echo "CPack wrote no .deb into $build_dir/packages" >&2; exit 1; }
[ -z "$(find . -maxdepth 1 -name '*.deb')" ] || { echo "CPack wrote into the source root" >&2; exit 1; }

remove_package() { "${sudo_cmd[@]}" apt-get remove -y -q tsubasami >/dev/null; }
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get install -y -q "$(realpath "$package")" >/dev/null
trap remove_package EXIT

answer=$(/usr/bin/tsubasami-calc 100 100 45 45 45 45)
[ "$answer" = "70.7" ] || { echo "installed tsubasami-calc answered '$answer'" >&2; exit 1; }
man -w tsubasami-calc >/dev/null
man -w tsubasami >/dev/null
LANGUAGE=ja man -w tsubasami-calc | grep -q '/ja/' || { echo "no Japanese manual page" >&2; exit 1; }
for document in copyright changelog.gz; do
  [ -s "/usr/share/doc/tsubasami/$document" ] || { echo "no /usr/share/doc/tsubasami/$document" >&2; exit 1; }
done
echo "$(basename "$package"): installs, answers 70.7, has its manual pages and documents"
