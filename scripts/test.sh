#!/usr/bin/env bash
# Installs what is missing, builds the sanitized configuration and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh ci
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
# The system libraries' few reports that are no fault of theirs (tests/asan.supp says which).
export ASAN_OPTIONS=$ASAN_OPTIONS:suppressions=$PWD/tests/asan.supp
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The tests that need a real X server find one here, run by a window manager as a desktop is; the
# rest run offscreen.
display_number=$((90 + RANDOM % 100))
display=":$display_number"
ready=$(mktemp -d)
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
wm=""
trap 'kill $wm $xvfb 2>/dev/null || true; rm -rf "$ready"' EXIT
for _ in $(seq 100); do [ -S "/tmp/.X11-unix/X$display_number" ] && break; sleep 0.1; done
# The window manager runs its start command once it manages the screen: no test starts before.
DISPLAY=$display openbox --startup "touch $ready/managing" > /dev/null 2>&1 &
wm=$!
for _ in $(seq 100); do [ -e "$ready/managing" ] && break; sleep 0.1; done
if [ ! -e "$ready/managing" ]; then
  echo "no window manager on $display" >&2
  exit 1
fi
export TESVANE_X_DISPLAY=$display
# The printing tests print through a print service of their own (scripts/print-service.sh).
export TESVANE_PRINT_SERVICE=$PWD/build/ci/print-service
cupsd=$(scripts/print-service.sh "$TESVANE_PRINT_SERVICE")
trap 'kill $wm $xvfb $cupsd 2>/dev/null || true; rm -rf "$ready"' EXIT
export CUPS_SERVER=$TESVANE_PRINT_SERVICE/cups.sock
ctest --test-dir build/ci --output-on-failure -j "$(nproc)" --timeout 300
