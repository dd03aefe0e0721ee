#!/usr/bin/env bash
# Installs what is missing, builds, and starts the tutor on module 1 with the bundled lessons.
# Extra arguments go to the program: scripts/start.sh 3 plus
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
if [ $# -eq 0 ]; then set -- 1; fi
exec build/bin/tutor "$@"
