#!/usr/bin/env bash
# Installs what is missing, builds the program and its lesson library, and starts the tutor on
# module 1 with the bundled lessons. Extra arguments go to the program: scripts/start.sh 3 plus
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
source scripts/configure.sh
# Only what the program needs: the tests and benchmarks wait for scripts/test.sh, which builds
# them in the same folder.
cmake --build build --target program
if [ $# -eq 0 ]; then set -- 1; fi
exec build/bin/tutor "$@"
