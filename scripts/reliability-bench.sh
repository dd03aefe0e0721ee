#!/usr/bin/env bash
# The reliability harnesses at full size, outside CI: every writer (the exercise history too)
# killed 1,000 times (or KILLS), and each fuzz target fuzzed for FUZZ_SECONDS (default 1200, 20 CPU-minutes).
# Usage: bash scripts/reliability-bench.sh [kills|fuzz|all]
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-kills}
if [ "$what" = kills ] || [ "$what" = all ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j "$(nproc)" --target core_tests
  TUTOR_KILL_CYCLES=${KILLS:-1000} build/bin/core_tests --gtest_filter='KillTest.*:HistoryKillTest.*'
fi
if [ "$what" = fuzz ] || [ "$what" = all ]; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++-14 -DTUTOR_FUZZ=ON \
    -DTUTOR_BUILD_UI=OFF -DTUTOR_BUILD_CONTENT=OFF -DTUTOR_BUILD_BENCH=OFF >/dev/null
  cmake --build build-fuzz -j "$(nproc)" --target fuzz_all
  seconds=${FUZZ_SECONDS:-1200}
  jobs=()
  for t in ini cdv lesson_readers option_string client_list progress_record wave story lessontool_check; do
    jobs+=("$t:$seconds")
  done
  BUILD=build-fuzz bash fuzz/run-local.sh "${jobs[@]}"
  column -t build-fuzz/fuzz/local-runs.tsv
fi
