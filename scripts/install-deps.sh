#!/usr/bin/env bash
# Installs everything the program, its content build and its tests need, from Debian's
# packages (and the npm registry for the picture set the content build draws from).
# Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git ccache
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-svg-dev qt6-speech-dev
  qt6-speech-flite-plugin flite1-dev qt6-declarative-dev qt6-tools-dev
  libqt6svg6 qt6-qpa-plugins qt6-charts-dev
  libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev
  # made lessons travel as one zip file
  libzip-dev
  # Qt Multimedia decodes the OGG and MP3 recordings a therapist brings to a made lesson
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  xvfb xauth xdotool imagemagick x11-utils libx11-dev
  festival festvox-us-slt-hts flite sox python3
  pipewire pipewire-pulse wireplumber dbus dbus-x11 pulseaudio-utils
  fonts-dejavu-core poppler-utils
  # the English word list the typed-answer diagnosis tells real words by
  wamerican
  hyperfine
  clang-14 libclang-rt-14-dev
  dpkg-dev desktop-file-utils appstream lintian
  # the screen-reader walk: the accessibility bus and its Python client
  at-spi2-core python3-pyatspi
  # what a screen-reader user runs: orca speaking through speech-dispatcher, under a window manager
  orca speech-dispatcher openbox
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# Node.js and npm fetch the picture set at build time; a machine may already carry its own
# Node.js (which brings npm), and Debian's npm package conflicts with such builds.
if ! command -v npm >/dev/null 2>&1; then
  missing+=(nodejs npm)
fi

if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
