#!/usr/bin/env bash
# Runs a test on a fresh virtual X server; exits 77 (skipped) when there is none to use.
# Usage: run_under_xvfb.sh <test> [arguments...]
#   TSUBASAMI_XVFB_SCREEN  the server's screen, WIDTHxHEIGHTxDEPTH (default 1280x1024x24)
#   TSUBASAMI_XFT_DPI      when set, the Xft.dpi resource that Qt reads, e.g. 120
#   TSUBASAMI_XVFB_WM      when "openbox", the test runs under that window manager (77
#                          when it is not installed), started and ready before the test
set -euo pipefail

# Waits until a window manager has announced itself on the root window.
wait_for_window_manager() {
  for _ in $(seq 1 100); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then return 0; fi
    sleep 0.05
  done
  echo "the window manager did not start" >&2
  return 1
}

if [ "${1:-}" = --on-server ]; then
  shift
  if [ -n "${TSUBASAMI_XFT_DPI:-}" ]; then
    command -v xrdb >/dev/null 2>&1 || { echo "xrdb is not installed: skipped"; exit 77; }
    echo "Xft.dpi: $TSUBASAMI_XFT_DPI" | xrdb -merge
  fi
  if [ "${TSUBASAMI_XVFB_WM:-}" = openbox ]; then
    openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    wait_for_window_manager
    status=0
    "$@" || status=$?
    kill "$wm" 2>/dev/null || true
    exit "$status"
  fi
  exec "$@"
fi
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run is not installed: skipped"; exit 77; }
if [ -n "${TSUBASAMI_XVFB_WM:-}" ]; then
  command -v "$TSUBASAMI_XVFB_WM" >/dev/null 2>&1 || { echo "$TSUBASAMI_XVFB_WM is not installed: skipped"; exit 77; }
  command -v xprop >/dev/null 2>&1 || { echo "xprop is not installed: skipped"; exit 77; }
fi
screen="${TSUBASAMI_XVFB_SCREEN:-1280x1024x24}"
# -noreset: the resources set above outlive the client that set them.
exec xvfb-run -a -s "-screen 0 $screen -nolisten tcp -noreset" "$0" --on-server "$@"
