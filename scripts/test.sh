#!/usr/bin/env bash
# Installs what is missing, builds the sanitized configuration and runs every test; arguments are
# handed to ctest (scripts/test.sh -R '^x\.chart' runs those cases alone).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh ci
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
# The system libraries' few reports that are no fault of theirs (tests/asan.supp says which).
export ASAN_OPTIONS=$ASAN_OPTIONS:suppressions=$PWD/tests/asan.supp
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The tests that need a real X server find one of their own here, run by a window manager as a
# desktop is; the rest run offscreen. The server chooses a free display and writes its number once
# it takes connections, so no test ever reaches another server that holds a number first.
ready=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$ready/display" > "$ready/xvfb.log" 2>&1 &
xvfb=$!
wm=""
trap 'kill $wm $xvfb 2>/dev/null || true; rm -rf "$ready"' EXIT
for _ in $(seq 300); do
  [ "$(wc -l < "$ready/display")" -ge 1 ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.1
done
display_number=$(head -n 1 "$ready/display")
if [ -z "$display_number" ] || ! kill -0 "$xvfb" 2>/dev/null; then
  echo "the tests' X server did not start:" >&2
  cat "$ready/xvfb.log" >&2
  exit 1
fi
display=":$display_number"
# The window manager runs its start command once it manages the screen: no test starts before.
DISPLAY=$display openbox --startup "touch $ready/managing" > "$ready/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 300); do
  [ -e "$ready/managing" ] && break
  kill -0 "$wm" 2>/dev/null || break
  sleep 0.1
done
if [ ! -e "$ready/managing" ] || ! kill -0 "$wm" 2>/dev/null; then
  echo "no window manager came up on the tests' X server $display:" >&2
  cat "$ready/openbox.log" >&2
  exit 1
fi
export TESVANE_X_DISPLAY=$display
# The printing tests print through a print service of their own (scripts/print-service.sh).
export TESVANE_PRINT_SERVICE=$PWD/build/ci/print-service
cupsd=$(scripts/print-service.sh "$TESVANE_PRINT_SERVICE")
trap 'kill $wm $xvfb $cupsd 2>/dev/null || true; rm -rf "$ready"' EXIT
export CUPS_SERVER=$TESVANE_PRINT_SERVICE/cups.sock
ctest --test-dir build/ci --output-on-failure -j "$(nproc)" --timeout 300 "$@"
