#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the full build (core, screens,
# tools, lesson library) and then the core, the screens, the tools and their tests again
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)

# Repeated runs on one machine reuse what earlier runs compiled and spoke: ccache with paths
# taken relative to the checkout, so any clone hits, and the speech cache in the user's cache.
cached=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$PWD"
  cached=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
speech_cache="${XDG_CACHE_HOME:-$HOME/.cache}/lexavo-tutor/speechcache"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${cached[@]}" \
  -DTUTOR_SPEECH_CACHE="$speech_cache"
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The core, its tools, the screens and the journeys again under AddressSanitizer and
# UndefinedBehaviorSanitizer, on the lesson library the first build made. The package and the
# built program's smoke run are the first build's business.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTUTOR_SANITIZE=ON "${cached[@]}" \
  -DTUTOR_BUILD_UI=ON -DTUTOR_BUILD_CONTENT=OFF -DTUTOR_BUILD_BENCH=OFF -DTUTOR_LESSON_LIBRARY="$PWD/build/bin/data"
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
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
