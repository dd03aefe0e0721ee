#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test of the main build: core, screens,
# journeys, smoke runs, the package and the screen-reader checks.
#   bash scripts/test.sh          the main build's whole test suite
#   bash scripts/test.sh --deep   that, then the core, the screens and the tools again under
#                                 AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz
#                                 targets replaying their corpora (what CI runs)
set -euo pipefail
cd "$(dirname "$0")/.."
deep=0
for arg in "$@"; do
  case "$arg" in
    --deep) deep=1 ;;
    *) echo "usage: scripts/test.sh [--deep]" >&2; exit 2 ;;
  esac
done

bash scripts/install-deps.sh
# The same configuration as scripts/start.sh, so a build it made is not compiled again.
source scripts/configure.sh

jobs=$(nproc)
cmake --build build -j "$jobs"
bash scripts/check-configuration.sh
ctest --test-dir build --output-on-failure -j "$jobs"

[ "$deep" -eq 1 ] || exit 0

# The core, its tools, the screens and the journeys again under AddressSanitizer and
# UndefinedBehaviorSanitizer, on the lesson library the first build made. The package and the
# built program's smoke run are the first build's business.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTUTOR_SANITIZE=ON "${cached[@]}" \
  -DTUTOR_BUILD_UI=ON -DTUTOR_BUILD_CONTENT=OFF -DTUTOR_BUILD_BENCH=OFF -DTUTOR_LESSON_LIBRARY="$PWD/build/bin/data"
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$PWD/tests/sanitizers/lsan.supp":print_suppressions=0 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE 'package|smoke'

# --- reliability: fuzz targets -----------------------------------------------------------
# The readers of outside input as libFuzzer programs (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer): each replays its corpus, then fuzzes for a few seconds.
# The kill, fault-injection, full-disk and permission harnesses run in core_tests above
# (200 kills per writer there; scripts/reliability-bench.sh runs 1,000 and more).
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${cached[@]}" \
  -DCMAKE_CXX_COMPILER=clang++-14 -DTUTOR_FUZZ=ON \
  -DTUTOR_BUILD_UI=OFF -DTUTOR_BUILD_CONTENT=OFF -DTUTOR_BUILD_BENCH=OFF
cmake --build build-fuzz -j "$jobs" --target fuzz_all
ctest --test-dir build-fuzz -L fuzz --output-on-failure -j "$jobs"
# --- end reliability ----------------------------------------------------------------------
