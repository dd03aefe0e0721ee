#!/usr/bin/env bash
# Start-up time and memory of the tutor against a bare Qt window, interleaved, on a private Xvfb.
#   bench/startup/run.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-15}
home=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$home"' EXIT
Xvfb :77 -screen 0 1280x1024x24 -br -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
mkdir -p "$home/run" && chmod 700 "$home/run"
export DISPLAY=:77 HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_RUNTIME_DIR=$home/run
"$build/bin/startup_probe" --runs "$runs" -- "$build/bin/bare_window" -- "$build/bin/tutor" 1
