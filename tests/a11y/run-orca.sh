#!/usr/bin/env bash
# A lesson as a screen-reader user meets it: Debian's orca reads the program while a lesson is
# played by keys (orca_lesson.py), and what orca said is checked.
#
# Everything runs on a virtual display inside one private session bus: a private PipeWire with
# a null output (without a sound server the speech server blocks and orca falls silent), a
# window manager (orca follows the window that has the focus), orca writing what it says to
# its debug file, and the program on the bundled lessons with a home of its own.
#
# Usage: run-orca.sh path/to/tutor [module]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tutor=$(readlink -f "$1")
module=${2:-1}

if [ -z "${TUTOR_ORCA_INNER:-}" ]; then
  for tool in orca speech-dispatcher openbox xvfb-run dbus-run-session xdotool pipewire wireplumber pipewire-pulse pactl; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
  done
  export TUTOR_ORCA_INNER=1
  unset SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
  exec xvfb-run -a -s "-screen 0 1366x768x24" dbus-run-session -- bash "$0" "$tutor" "$module"
fi

root=$(mktemp -d "${TMPDIR:-/tmp}/tutor-orca-XXXXXX")
export HOME="$root/home" XDG_RUNTIME_DIR="$root/run" XDG_CONFIG_HOME="$root/home/.config" \
  XDG_DATA_HOME="$root/home/.local/share" XDG_CACHE_HOME="$root/home/.cache" XDG_STATE_HOME="$root/home/.local/state"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
unset PULSE_SERVER PIPEWIRE_REMOTE

pids=()
cleanup() {
  local status=$?
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  sleep 1
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
    echo "--- orca's log:"; tail -n 30 "$root/orca.log" 2>/dev/null || true
  fi
  [ -n "${ORCA_KEEP:-}" ] && echo "kept: $root" || rm -rf "$root"
}
trap cleanup EXIT

pipewire >"$root/pipewire.log" 2>&1 & pids+=($!)
sleep 0.3
wireplumber >"$root/wireplumber.log" 2>&1 & pids+=($!)
pipewire-pulse >"$root/pipewire-pulse.log" 2>&1 & pids+=($!)
for _ in $(seq 100); do
  pactl info >/dev/null 2>&1 && break
  sleep 0.1
done
pactl info >/dev/null 2>&1 || { echo "orca check: the sound server did not start"; cat "$root"/pipewire*.log; exit 1; }
pactl load-module module-null-sink sink_name=orca_out >/dev/null
pactl set-default-sink orca_out

# orca writes its debug file through a buffer: each line is wanted as soon as it is said.
mkdir -p "$XDG_DATA_HOME/orca"
cat >"$XDG_DATA_HOME/orca/orca-customizations.py" <<'PY'
import orca.debug as debug
if debug.debugFile:
    debug.debugFile.reconfigure(line_buffering=True)
PY

openbox >"$root/openbox.log" 2>&1 & pids+=($!)
# orca's debug file holds a "SPEECH OUTPUT" line for everything it says.
orca --replace --debug-file="$root/orca.debug" >"$root/orca.log" 2>&1 & pids+=($!)

/usr/bin/python3 "$here/orca_lesson.py" "$tutor" "$module" "$root/orca.debug" "$root/program"
