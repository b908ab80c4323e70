#!/usr/bin/env bash
# Installs what is missing, builds the optimised programs and starts the main program on a demo
# profile of its own (settings, runtime and data folders under build/demo, never the user's),
# with the market simulator keeping the demo's data service moving and the loopback file server as
# its download host. The demo is made at the first start and kept after it; "--fresh" makes it
# anew. "--journal" starts it on the asset-management view with the demo's trades, the plain
# command never on that view.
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
# The download host of the dictionary update and the sample data: the loopback file server over
# "$demo/download", which make-demo fills and names in the demo's settings at every start.
mkdir -p "$demo/download"
"$bin/file-server" "$demo/download" > "$demo/file-server.out" &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
host=
for _ in $(seq 50); do
  host=$(head -n 1 "$demo/file-server.out")
  [ -n "$host" ] && break
  sleep 0.1
done
if [ -z "$host" ]; then
  echo "The file server did not start." >&2
  exit 1
fi
"$bin/make-demo" "$demo" "$@" "$host"
if [ ! -x "$bin/tesvane" ]; then
  echo "The main program is not built yet; the libraries and tools are in build/release."
  exit 0
fi
"$bin/market-sim" "$demo/data/price/" "$demo/service" &
simulator=$!
trap 'kill "$simulator" "$server" 2>/dev/null || true' EXIT
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" "$bin/tesvane"
else
  "$bin/tesvane"
fi
