#!/usr/bin/env bash
# Configures build/ the one way the start and test commands both use, so whichever runs second
# finds the program already built. Repeated builds on one machine reuse what earlier ones
# compiled and spoke: ccache (its cache in the user's cache folder, paths taken relative to the
# checkout, so any clone hits) and the speech cache beside it.
# Sourced by start.sh and test.sh after install-deps.sh: sets `cached` (the launcher flags, for
# the test script's other builds) and configures build/.
cache_home="${XDG_CACHE_HOME:-$HOME/.cache}"
cached=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$PWD"
  export CCACHE_DIR="${CCACHE_DIR:-$cache_home/ccache}"
  # Objects carry debug information, for which ccache would otherwise key each object to the
  # folder it was built in, and a second clone would hit nothing. Its debug information names
  # the first clone's sources instead (gdb's substitute-path mends that).
  export CCACHE_NOHASHDIR=1
  cached=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
speech_cache="$cache_home/lexavo-tutor/speechcache"

main_build_flags=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${cached[@]}"
                  -DTUTOR_SPEECH_CACHE="$speech_cache")
cmake -S . -B build "${main_build_flags[@]}"
