#!/bin/bash
# Fails when a window-free library needs a symbol that Qt Widgets defines.
# Usage: window_free_symbols.sh <Qt Widgets library> <static library>...
set -euo pipefail
widgets=$1
shift
defined=$(mktemp)
trap 'rm -f "$defined"' EXIT
nm -D --defined-only "$widgets" | awk 'NF == 3 { sub(/@.*/, "", $3); print $3 }' | sort -u >"$defined"
status=0
for lib in "$@"; do
  found=$(nm -u "$lib" | awk 'NF == 2 { print $2 }' | sort -u | comm -12 - "$defined")
  if [ -n "$found" ]; then
    echo "$(basename "$lib") needs Qt Widgets:"
    echo "$found" | c++filt | head -20
    status=1
  else
    echo "$(basename "$lib"): no Qt Widgets symbol"
  fi
done
exit $status
