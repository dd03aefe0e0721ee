#!/usr/bin/env bash
# The built program itself, on a virtual X display, driven by keys as a person would drive it:
# start module 1, take the general client, start the lesson shown on the main menu, answer an
# exercise, leave the lesson, save its results and exit through the menu. Passes when the
# program ends by itself and the general client's record holds the lesson.
#
# Usage: tutor-under-xvfb.sh path/to/tutor [screenshot-folder]
set -euo pipefail

tutor=$(readlink -f "$1")
shots=${2:-${TUTOR_SHOTS:-}}

if [ -z "${TUTOR_SMOKE_INNER:-}" ]; then
  for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
  done
  export TUTOR_SMOKE_INNER=1
  exec xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" "$tutor" "$shots"
fi

home=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
export QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=0
unset SESSION_MANAGER

step() { echo "smoke: $*"; }
fail() {
  echo "smoke: FAILED: $*"
  echo "--- windows on the display:"
  xdotool search --onlyvisible --name '.' 2>/dev/null | while read -r w; do
    echo "  $(xdotool getwindowname "$w" 2>/dev/null)"
  done
  echo "--- program output:"
  cat "$home/out.txt" || true
  shot failure
  exit 1
}
shot() {
  if [ -n "$shots" ] && command -v import >/dev/null; then
    mkdir -p "$shots"
    import -window root "$shots/smoke-$1.png" 2>/dev/null || true
  fi
}

# The newest visible window whose title matches, within the time given (seconds).
wait_window() {
  local pattern=$1 seconds=${2:-30} w
  for _ in $(seq 1 $((seconds * 5))); do
    kill -0 "$pid" 2>/dev/null || fail "the program ended while waiting for \"$pattern\""
    w=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | tail -1 || true)
    if [ -n "$w" ]; then echo "$w"; return 0; fi
    sleep 0.2
  done
  fail "no window \"$pattern\" within $seconds s"
}
gone() {
  local pattern=$1 seconds=${2:-30}
  for _ in $(seq 1 $((seconds * 5))); do
    [ -z "$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null || true)" ] && return 0
    sleep 0.2
  done
  fail "window \"$pattern\" still open after $seconds s"
}
# Keys to a window: it gets the focus first (there is no window manager to give it).
keys() {
  local w=$1; shift
  xdotool windowfocus --sync "$w" 2>/dev/null || true
  sleep 0.3
  for k in "$@"; do
    xdotool key --clearmodifiers "$k"
    sleep 0.7 # the exercise screen takes quicker keys for a key repeat
  done
}
# Closes the boxes that may stand in front at a lesson's start: the first-run sound test
# ("Did you hear ...": yes; or, with no device, "No sound device": go on without) and the
# keyboard tip card.
clear_boxes() {
  local w
  for _ in 1 2 3 4 5 6; do
    w=$(xdotool search --onlyvisible --name '^(Testing Sound|No sound device|You can use the keyboard|Did You Know.*|Quick ?Tip.*)$' 2>/dev/null | tail -1 || true)
    [ -z "$w" ] && return 0
    step "answering \"$(xdotool getwindowname "$w")\""
    keys "$w" Return
    sleep 0.5
  done
}

step "starting $tutor 1"
"$tutor" 1 >"$home/out.txt" 2>&1 &
pid=$!

w=$(wait_window '^Select a client$' 60)
shot clients
step "client screen: Enter takes the general client"
keys "$w" Return
gone '^Select a client$'

menu=$(wait_window '^Lexavo Tutor 1 :Words$' 30)
sleep 2.5 # the splash unloads two seconds after the menu shows
clear_boxes
shot menu
step "main menu: Enter starts the lesson shown selected"
keys "$menu" Return
sleep 1
clear_boxes

lesson=$(wait_window '^Lexavo Tutor 1 :Words : ' 30)
sleep 1
clear_boxes
shot lesson
step "lesson \"$(xdotool getwindowname "$lesson")\": the space bar highlights a choice, Enter answers"
keys "$lesson" space Return
feedback=$(wait_window '^Tutor Feedback$|^Lexavo Tutor 1 :Words$' 10) || true
sleep 3 # the feedback closes by itself
clear_boxes
step "Escape leaves the lesson"
keys "$lesson" Escape
sleep 7 # "Exiting from this lesson" closes by itself
results=$(wait_window '^Lesson Results|^Lesson Statistics' 30)
shot results
step "results: Enter saves them"
keys "$results" Return
gone '^Lesson Results|^Lesson Statistics' 15

menu=$(wait_window '^Lexavo Tutor 1 :Words$' 10)
step "main menu: Alt+X exits"
keys "$menu" alt+x
for _ in $(seq 1 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after Exit Program"
wait "$pid" && status=0 || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"

record="$home/bClients/c0.txt"
[ -f "$record" ] || fail "the general client's record $record was not written"
grep -q 'SPEECH THERAPY TREATMENT STATISTICS FOR ---GENERAL CLIENT---' "$record" || fail "the record has no title line"
grep -q 'LESSON: ' "$record" || fail "the record does not name the lesson"
grep -q 'Total Attempted: *1' "$record" || fail "the record does not hold the one answered exercise: $(cat "$record")"
ls "$XDG_CONFIG_HOME/lexavo-tutor/"P0.ini >/dev/null 2>&1 || fail "the general client's settings were not saved at exit"
echo "smoke: passed"
