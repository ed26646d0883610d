#!/usr/bin/env bash
# Runs the one-rule mutants of tools/mutants.txt against the non-window test suite and
# lists the survivors (see tools/mutate.py for what each verdict means).
#
#   tools/mutate.sh                    every mutant (slow: about a minute each)
#   tools/mutate.sh --only ID,ID       some of them
#   tools/mutate.sh --list             the catalogue
#   tools/mutate.sh --check            only check that every mutant still applies
#
# The mutants are applied to a copy of the tree in build/mutate/src, never to your files.
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 tools/mutate.py "$@"
