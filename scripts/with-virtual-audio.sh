#!/usr/bin/env bash
# Runs a command with a private sound server of its own: PipeWire with its PulseAudio
# front-end inside a private D-Bus session, a null output as the default sink and a
# virtual microphone fed from that output as the default source. Nothing outside is
# touched, and everything started here is stopped when the command ends.
#   scripts/with-virtual-audio.sh ctest --test-dir build -L sound
set -euo pipefail

if [ -z "${TUTOR_AUDIO_DBUS:-}" ]; then
  export TUTOR_AUDIO_DBUS=1
  exec dbus-run-session -- "$0" "$@"
fi

root=$(mktemp -d "${TMPDIR:-/tmp}/tutor-audio-XXXXXX")
export XDG_RUNTIME_DIR="$root/run" XDG_STATE_HOME="$root/state" XDG_CONFIG_HOME="$root/config"
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_STATE_HOME" "$XDG_CONFIG_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
unset PULSE_SERVER PIPEWIRE_REMOTE

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$root"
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
if ! pactl info >/dev/null 2>&1; then
  echo "with-virtual-audio: the sound server did not start" >&2
  cat "$root"/*.log >&2
  exit 1
fi

pactl load-module module-null-sink sink_name=tutor_out \
  sink_properties=device.description=TutorVirtualSpeakers >/dev/null
# Qt lists no monitor sources, so the microphone is a plain source remapped from the monitor.
pactl load-module module-remap-source master=tutor_out.monitor source_name=tutor_mic \
  source_properties=device.description=TutorVirtualMicrophone >/dev/null
pactl set-default-sink tutor_out
pactl set-default-source tutor_mic

"$@"
