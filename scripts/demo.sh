#!/usr/bin/env bash
# Installs what is missing, builds the optimised programs and starts the main program on a demo
# profile of its own (settings, runtime and data folders under build/demo, never the user's),
# with the market simulator keeping the demo's data service moving. "--journal" starts it on the
# asset-management view with the demo's trades.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
bin=$PWD/build/release/bin
demo=$PWD/build/demo
export TESVANE_CONFIG_DIR=$demo/config TESVANE_RUNTIME_DIR=$demo/run TZ=${TZ:-Asia/Tokyo}
mkdir -p "$demo"
# Every program of the demo runs on a clock set to 09:00 of the latest trading day, so the market
# is open whatever the hour; the clock runs on from there.
TESVANE_CLOCK_SHIFT=$("$bin/market-sim" clock-shift)
export TESVANE_CLOCK_SHIFT
"$bin/make-demo" "$demo" "$@"
if [ ! -x "$bin/tesvane" ]; then
  echo "The main program is not built yet; the libraries and tools are in build/release."
  exit 0
fi
"$bin/market-sim" "$demo/data/price/" "$demo/service" &
simulator=$!
trap 'kill "$simulator" 2>/dev/null || true' EXIT
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" "$bin/tesvane"
else
  "$bin/tesvane"
fi
