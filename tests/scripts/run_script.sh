#!/usr/bin/env bash
# The run command builds the program and what its folder holds, not the
# tests, benchmarks or fuzz targets, then starts the program. run.sh runs on
# a copy of itself with the set-up, cmake and the program replaced by
# recorders. Argument: the source folder.
set -euo pipefail
src="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/scripts" "$work/tree/build/bin" "$work/stubs"
cp "$src/scripts/run.sh" "$work/tree/scripts/run.sh"
printf '#!/bin/sh\n' > "$work/tree/scripts/setup.sh"
printf '#!/bin/sh\necho "cmake $*" >> "$CALLS"\n' > "$work/stubs/cmake"
printf '#!/bin/sh\necho "program $*" >> "$CALLS"\n' > "$work/tree/build/bin/hvprofiler"
chmod +x "$work/stubs/cmake" "$work/tree/build/bin/hvprofiler"
export CALLS="$work/calls"
PATH="$work/stubs:$PATH" bash "$work/tree/scripts/run.sh" --given

status=0
builds=0
while read -r line; do
  case "$line" in
  "cmake --build "*)
    builds=$((builds + 1))
    targets="$(sed -n 's/.*--target \(.*\)$/\1/p' <<<"$line")"
    if [ -z "$targets" ]; then
      echo "builds every target: $line"
      status=1
    fi
    for t in $targets; do
      case "$t" in
      hvprofiler | hvsim) ;;
      *) echo "builds $t, which the program does not need"; status=1 ;;
      esac
    done
    grep -qw hvprofiler <<<"$targets" || { echo "does not build the program: $line"; status=1; }
    grep -qw hvsim <<<"$targets" || { echo "does not build the simulated logger: $line"; status=1; }
    ;;
  esac
done < "$CALLS"
[ "$builds" -gt 0 ] || { echo "builds nothing"; status=1; }
grep -qx 'program --given' "$CALLS" || { echo "does not start the program with its arguments"; status=1; }
exit $status
