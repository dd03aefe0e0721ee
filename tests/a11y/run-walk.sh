#!/usr/bin/env bash
# The screen-reader walk (walk_screens.py) on a virtual display and a private session bus, on
# which the accessibility bus starts when the walk first asks for it.
#
# Usage: run-walk.sh path/to/tutor [module ...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tutor=$(readlink -f "$1")
shift

for tool in xvfb-run dbus-run-session xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
# pyatspi is packaged for the system's own Python.
python=/usr/bin/python3
"$python" -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "SKIP: at-spi2-core is not installed"; exit 77; }

unset SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
# A11Y_SCREEN (for example 1920x1080) and QT_SCALE_FACTOR let the same walk take pictures of
# the screens at other sizes (A11Y_SHOTS names the folder).
exec xvfb-run -a -s "-screen 0 ${A11Y_SCREEN:-1600x1000}x24" \
  dbus-run-session -- "$python" "$here/walk_screens.py" "$tutor" "$@"
