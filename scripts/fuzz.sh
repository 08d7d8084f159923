#!/usr/bin/env bash
# Runs a fuzzing campaign on one reader by hand:
#   scripts/fuzz.sh TARGET [SECONDS] [MAX_LEN]
# TARGET is one of tests/fuzz/fuzz_*.cpp without the extension. The corpus
# grows in build-fuzz/corpus/TARGET (seeded from tests/fuzz/seeds/TARGET);
# crashes, time-outs and failed properties land in build-fuzz/findings/TARGET.
set -euo pipefail
cd "$(dirname "$0")/.."
target="${1:?usage: scripts/fuzz.sh TARGET [SECONDS] [MAX_LEN]}"
seconds="${2:-600}"
max_len="${3:-400000}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHV_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "$target"
corpus="build-fuzz/corpus/$target"
findings="build-fuzz/findings/$target"
mkdir -p "$corpus" "$findings"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1
exec "build-fuzz/fuzz/$target" -timeout=5 -max_len="$max_len" -len_control=10 \
  -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/" \
  "$corpus" "tests/fuzz/seeds/$target"
