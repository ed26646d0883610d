#!/bin/sh
# Runs a test on a fresh virtual X server; exits 77 (skipped) when there is none to use.
# Usage: run_under_xvfb.sh <test> [arguments...]
#   TSUBASAMI_XVFB_SCREEN  the server's screen, WIDTHxHEIGHTxDEPTH (default 1280x1024x24)
#   TSUBASAMI_XFT_DPI      when set, the Xft.dpi resource that Qt reads, e.g. 120
if [ "${1:-}" = --on-server ]; then
  shift
  if [ -n "${TSUBASAMI_XFT_DPI:-}" ]; then
    command -v xrdb >/dev/null 2>&1 || { echo "xrdb is not installed: skipped"; exit 77; }
    echo "Xft.dpi: $TSUBASAMI_XFT_DPI" | xrdb -merge || exit 1
  fi
  exec "$@"
fi
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run is not installed: skipped"; exit 77; }
screen="${TSUBASAMI_XVFB_SCREEN:-1280x1024x24}"
# -noreset: the resources set above outlive the client that set them.
exec xvfb-run -a -s "-screen 0 $screen -nolisten tcp -noreset" "$0" --on-server "$@"
