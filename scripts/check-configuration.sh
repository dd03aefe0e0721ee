#!/usr/bin/env bash
# Proves the start and test commands configure build/ alike: configures it again exactly as
# scripts/start.sh does and builds the program: anything compiled or linked means the second
# command would build the program again. (A dry run cannot tell: the globbed source lists make
# ninja plan a fresh CMake run every time.)
set -euo pipefail
cd "$(dirname "$0")/.."
# The configuring lines of start.sh, as it runs them (install-deps.sh aside).
if ! grep -qx 'source scripts/configure.sh' scripts/start.sh ||
   ! grep -qx 'source scripts/configure.sh' scripts/test.sh; then
  echo "start.sh and test.sh must both configure through scripts/configure.sh" >&2
  exit 1
fi
if grep -nE '^[^#]*cmake[^#]*-B +build( |$)' scripts/start.sh scripts/test.sh; then
  echo "a script configures build/ on its own, past scripts/configure.sh" >&2
  exit 1
fi
( source scripts/configure.sh >/dev/null )
plan=$(ninja -C build program)
if grep -E 'Building|Linking' <<<"$plan" >&2; then
  echo "after configuring as start.sh does, ninja built the program again (above)" >&2
  exit 1
fi
echo "start.sh's configuration leaves nothing of the program to build"
