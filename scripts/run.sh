#!/usr/bin/env bash
# Set up, build and start the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# The program and what its folder holds; the test command builds the rest.
cmake --build build -j"$(nproc)" --target hvprofiler hvsim
exec ./build/bin/hvprofiler "$@"
