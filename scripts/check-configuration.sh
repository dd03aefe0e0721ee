#!/usr/bin/env bash
# Proves the start and test commands configure build/ alike: configures it again exactly as
# scripts/start.sh does and asks ninja what it would do for the program. Anything but "no work"
# means the second command would compile the program again.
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
plan=$(ninja -C build -n program)
if ! grep -q 'no work to do' <<<"$plan"; then
  echo "after configuring as start.sh does, ninja would still build:" >&2
  head -20 <<<"$plan" >&2
  exit 1
fi
echo "start.sh's configuration leaves nothing of the program to build"
