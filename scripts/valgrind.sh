#!/usr/bin/env bash
# Runs the built programs under valgrind's memcheck and fails when it reports an error
# (invalid reads or writes, uses of uninitialised values, bad frees) or memory that is
# definitely or indirectly lost.
#
#   scripts/valgrind.sh                 uses build/default
#   scripts/valgrind.sh BUILD_DIR
#
# tsubasami-calc runs once per outcome (an answer, bad input, zero elevation, no
# solution with the square root's report, overflow), for its help, on a short
# batch on standard input with every kind of row, and on a session file and a flight
# table (without the sheets, whose font libraries keep their caches to the end). The exit status of the program
# itself is not judged here (valgrind runs the x87 unit at 64-bit precision, which can
# change an outcome at the margin); only memcheck's verdict is.
#
# The window, tsubasami, runs one short session on the offscreen platform, and again on
# a virtual X server when xvfb-run is installed: the session driver (preloaded) types
# the worked example, presses Enter, closes two message boxes and the window. Leaks and
# padding inside the system libraries under Qt are suppressed by tests/ui/valgrind.supp;
# anything else fails the run, as does a session that did not reach the answer.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${1:-build/default}
calc="$build_dir/cli/tsubasami-calc"
[ -x "$calc" ] || { echo "no $calc: build first (cmake --preset default && cmake --build --preset default)" >&2; exit 2; }

if ! command -v valgrind >/dev/null; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends valgrind
fi

# Distinct from every exit status of the programs checked.
readonly kMemcheckError=99
log_dir=$(mktemp -d)
trap 'rm -rf "$log_dir"' EXIT
failures=0

# memcheck NAME INPUT_FILE COMMAND...: one run, its standard input from INPUT_FILE.
memcheck() {
  local name=$1 input=$2 status=0
  shift 2
  timeout 300 valgrind --tool=memcheck --error-exitcode=$kMemcheckError --leak-check=full \
    --show-leak-kinds=definite,indirect --errors-for-leak-kinds=definite,indirect \
    --track-origins=yes --log-file="$log_dir/$name.log" "$@" <"$input" >/dev/null 2>&1 || status=$?
  if [ "$status" -eq $kMemcheckError ] || [ "$status" -eq 124 ]; then
    echo "FAIL $name (status $status)"
    sed -n '/ERROR SUMMARY\|Invalid\|uninitialised\|definitely\|indirectly\|by 0x\|at 0x/p' "$log_dir/$name.log" | head -40
    failures=$((failures + 1))
  else
    echo "ok   $name: $(grep -o 'ERROR SUMMARY: [0-9]* errors' "$log_dir/$name.log")"
  fi
}

batch="$log_dir/batch.csv"
cat >"$batch" <<'CSV'
# every kind of row
L1,L2,θ1,θ2,φ1,φ2
100,100,45,45,45,45
300,400,30,20,40,35
0,0,0,0,0,0
100,100,135,135,45,45
1e155,0,45,45,45,45
１２,100,45,45,45,45
1,2,3
"100","1e0",45,"4.5e1",45,45
"unclosed,100,45,45,45,45
CSV

memcheck answer /dev/null "$calc" 100 100 45 45 45 45
memcheck bad-input /dev/null "$calc" abc 100 45 45 45 45
memcheck zero-elevation /dev/null "$calc" 0 0 0 0 0 0
memcheck no-solution /dev/null "$calc" 100 100 135 135 45 45
memcheck overflow /dev/null "$calc" 1e155 0 45 45 45 45
memcheck usage-error /dev/null "$calc" 1 2
memcheck help /dev/null "$calc" --help
memcheck batch "$batch" "$calc" --batch
memcheck batch-utf16 tests/cli/fixtures/excel-unicode-text/input.txt "$calc" --batch
memcheck batch-cp932 tests/cli/fixtures/excel-jp-cp932/input.csv "$calc" --batch --strict
memcheck batch-semicolons tests/cli/fixtures/libreoffice-semicolon/input.csv "$calc" --batch --delimiter=';'
memcheck unknown-option /dev/null "$calc" --foo
memcheck session tests/cli/session_fixtures/day.json "$calc" --session --standings
memcheck session-table-cp932 /dev/null "$calc" --session tests/cli/session_fixtures/baseline-table-cp932.csv \
  --baseline=200 --eye-height=1.5 --save-session="$log_dir/session.json"

# The window: memcheck_window NAME [WRAPPER...]; QT_QPA_PLATFORM chosen by the caller.
window="$build_dir/ui/tsubasami"
driver="$build_dir/tests/ui/libtsubasami_session_driver.so"
memcheck_window() {
  local name=$1 status=0
  shift
  timeout 300 "$@" env XDG_RUNTIME_DIR="$log_dir" LD_PRELOAD="$driver" valgrind --tool=memcheck \
    --error-exitcode=$kMemcheckError --leak-check=full --show-leak-kinds=definite,indirect \
    --errors-for-leak-kinds=definite,indirect --track-origins=yes --num-callers=40 \
    --child-silent-after-fork=yes --suppressions=tests/ui/valgrind.supp \
    --log-file="$log_dir/$name.log" "$window" >/dev/null 2>"$log_dir/$name.err" || status=$?
  if [ "$status" -ne 0 ] || ! grep -q '^session: answer 70.7$' "$log_dir/$name.err"; then
    echo "FAIL $name (status $status)"
    cat "$log_dir/$name.err"
    sed -n '/ERROR SUMMARY\|Invalid\|uninitialised\|definitely\|indirectly\|by 0x\|at 0x/p' "$log_dir/$name.log" | head -60
    failures=$((failures + 1))
  else
    echo "ok   $name: $(grep -o 'ERROR SUMMARY: [0-9]* errors' "$log_dir/$name.log")"
  fi
}

if [ -x "$window" ] && [ -f "$driver" ]; then
  QT_QPA_PLATFORM=offscreen memcheck_window window-offscreen
  if command -v xvfb-run >/dev/null; then
    QT_QPA_PLATFORM=xcb memcheck_window window-x11 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp"
  else
    echo "skip window-x11: xvfb-run is not installed"
  fi
else
  echo "skip the window: $window or $driver not built"
fi

if [ $failures -gt 0 ]; then
  echo "memcheck found errors in $failures run(s)" >&2
  exit 1
fi
echo "memcheck: no errors"
