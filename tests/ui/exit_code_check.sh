#!/bin/sh
# Starts the program with the first-paint probe preloaded: the probe closes the window
# as soon as it is drawn. Passes when the window was drawn and the exit code is 0.
# Usage: exit_code_check.sh <program> <probe.so>
# Under AddressSanitizer its runtime must come first among the preloaded libraries.
preload="$2"
asan=$(ldd "$1" 2>/dev/null | awk '/libasan/ { print $3 }')
[ -n "$asan" ] && preload="$asan $preload"
output=$(LD_PRELOAD="$preload" "$1" 2>&1)
status=$?
printf '%s\n' "$output"
printf '%s\n' "$output" | grep -q '^first-paint-monotonic-ns ' || { echo "the window was never drawn"; exit 1; }
[ "$status" -eq 0 ] || { echo "exit code $status, expected 0"; exit 1; }
