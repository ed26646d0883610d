#!/bin/sh
# Runs a test on a fresh virtual X server; exits 77 (skipped) when there is none to use.
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run is not installed: skipped"; exit 77; }
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$@"
