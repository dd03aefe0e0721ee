#!/usr/bin/env bash
# Times a first start as a new user meets it: `bash scripts/start.sh` in a fresh clone, from the
# command to the client screen on the display, on a private Xvfb. The build uses no compiler
# cache; the npm cache of the machine is kept, as a second clone on one machine would have it.
#   packaging/first-start-time.sh REPOSITORY [COMMIT]
set -euo pipefail
repo=$1
rev=${2:-HEAD}
work=$(mktemp -d /tmp/first-start.XXXXXX)
display=
for n in $(seq 90 120); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=:$n; break; fi
done
[ -n "$display" ] || { echo "no free display" >&2; exit 1; }
Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
program=
cleanup() {
  [ -n "$program" ] && { pkill -P "$program"; kill "$program"; } 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
git clone -q "$repo" "$work/clone"
git -C "$work/clone" checkout -q "$rev"
mkdir -p "$work/home/run" && chmod 700 "$work/home/run"
export npm_config_cache=${npm_config_cache:-$HOME/.npm}
export DISPLAY=$display HOME=$work/home XDG_CONFIG_HOME=$work/home/.config \
  XDG_DATA_HOME=$work/home/.local/share XDG_RUNTIME_DIR=$work/home/run
unset CMAKE_CXX_COMPILER_LAUNCHER CCACHE_DIR
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
start=$(date +%s.%N)
# time(1) adds up the processor time of everything start.sh runs, which a busy machine
# changes far less than the wall-clock time.
(cd "$work/clone" && exec /usr/bin/time -o "$work/cpu" -f '%U %S' bash scripts/start.sh 1) >"$work/start.log" 2>&1 &
program=$!
built=
while ! xdotool search --onlyvisible --name '^Select a client$' >/dev/null 2>&1; do
  if ! kill -0 "$program" 2>/dev/null; then
    tail -20 "$work/start.log"
    echo "start.sh ended before the client screen showed" >&2
    exit 1
  fi
  # start.sh ends by replacing itself with the program.
  child=$(pgrep -P "$program" || true)
  if [ -z "$built" ] && [ -n "$child" ] && [ "$(ps -o comm= -p "$child")" = tutor ]; then
    built=$(date +%s.%N)
  fi
  sleep 0.25
done
end=$(date +%s.%N)
pkill -P "$program" || true
wait "$program" 2>/dev/null || true
program=
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "build steps: $(grep -c '^\[[0-9]*/[0-9]*\]' "$work/start.log" || true)"
awk -v s="$start" -v b="${built:-$end}" -v e="$end" \
  'BEGIN { printf "until the program ran: %.0f s\nuntil the client screen: %.0f s\n", b - s, e - s }'
awk '/^[0-9.]+ [0-9.]+$/ { printf "processor time (user + system): %.0f s\n", $1 + $2 }' "$work/cpu"
echo "log: $work/start.log"
