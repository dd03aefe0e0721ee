#!/usr/bin/env bash
# Builds the Debian package from a built tree and checks it as a clinic's computer would meet it,
# without installing anything on this machine: unpacks it into a throw-away root, moves that
# tree, starts the moved program (help, version, an unknown option, a headless start on module
# 1 that must take its lessons from share/), and runs desktop-file-validate, appstreamcli and
# lintian on what was built.
#   packaging/check-package.sh BUILD_DIR [KEEP_DIR]
# KEEP_DIR, when given, receives the .deb and lintian's report.
set -euo pipefail
build=$(cd "$1" && pwd)
keep=${2:-}
work=$(mktemp -d /tmp/check-package.XXXXXX)
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "check-package: $*" >&2
  exit 1
}
step() { echo "== $*"; }

step "package"
# gzip instead of xz here: the contents are what is checked, and xz would double the time.
cpack --config "$build/CPackConfig.cmake" -B "$work/pkg" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip \
  >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/pkg/*.deb)
echo "$(basename "$deb"): $(du -k "$deb" | cut -f1) KiB"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
for needed in libqt6widgets6 libqt6multimedia6 libqt6svg6 libqt6printsupport6 libflite1 libzip4 fonts-dejavu-core; do
  dpkg-deb -f "$deb" Depends | grep -q "\b$needed\b" || fail "the package does not depend on $needed"
done

step "unpack and move"
dpkg-deb -x "$deb" "$work/root"
mv "$work/root/usr" "$work/moved"
program=$work/moved/bin/lexavo-tutor
share=$work/moved/share/lexavo-tutor
[ -x "$program" ] || fail "no program at bin/lexavo-tutor"
for needed in data/CREDITS.txt data/level1.txt Tutor.html support.html; do
  [ -f "$share/$needed" ] || fail "share/lexavo-tutor/$needed is missing"
done

step "command line"
version=$(dpkg-deb -f "$deb" Version)
[ "$("$program" --version)" = "lexavo-tutor $version" ] || fail "--version does not say $version"
"$program" --help | grep -q '^Usage: lexavo-tutor' || fail "--help prints no usage"
set +e
"$program" --no-such-option >"$work/out" 2>"$work/err"
status=$?
set -e
[ "$status" -eq 2 ] || fail "an unknown option ends with $status, not 2"
[ ! -s "$work/out" ] || fail "an unknown option writes to standard output"
head -1 "$work/err" | grep -q "unknown option '--no-such-option'" || fail "no one-line error for an unknown option"
grep -q '^Usage: lexavo-tutor' "$work/err" || fail "no usage after an unknown option"

step "headless start on module 1 from the moved tree"
home=$work/home
mkdir -p "$home/run" && chmod 700 "$home/run"
log=$home/.config/lexavo-tutor/Tutor.log
HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_RUNTIME_DIR=$home/run \
  QT_QPA_PLATFORM=offscreen QT_ACCESSIBILITY=0 "$program" 1 >"$work/run.log" 2>&1 &
program_pid=$!
expected="Lessons from $share/data/ and help from $share/Tutor.html"
for _ in $(seq 1 100); do
  grep -qF "$expected" "$log" 2>/dev/null && break
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.2
done
grep -qF "$expected" "$log" 2>/dev/null || { cat "$work/run.log" "$log" 2>/dev/null; fail "the moved program did not take its lessons from $share"; }
kill -0 "$program_pid" 2>/dev/null || { cat "$work/run.log"; fail "the moved program ended at start"; }
kill "$program_pid"
program_pid=

step "launchers and metadata"
applications=$work/moved/share/applications
count=0
for entry in "$applications"/*.desktop; do
  desktop-file-validate "$entry" || fail "$(basename "$entry") does not validate"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [ -f "$work/moved/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "$(basename "$entry"): no icon $icon"
  grep -q '^Exec=lexavo-tutor [0-9]' "$entry" || fail "$(basename "$entry") does not start lexavo-tutor"
  count=$((count + 1))
done
[ "$count" -eq 7 ] || fail "$count launchers instead of 7"
appstreamcli validate --no-net "$work/moved/share/metainfo/org.lexavo.tutor.metainfo.xml"

step "lintian"
# Errors fail the check; warnings are listed (see packaging/README.md for the ones we keep).
lintian --fail-on error "$deb" | tee "$work/lintian.txt" \
  || fail "lintian reports errors"
if [ -n "$keep" ]; then
  mkdir -p "$keep"
  cp "$deb" "$work/lintian.txt" "$keep/"
fi
echo "package check passed"
