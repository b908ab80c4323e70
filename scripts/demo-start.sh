#!/usr/bin/env bash
# Starts the demo from built programs: demo-start.sh <program folder> <demo folder> [make-demo
# options]. The main program runs on the demo folder's own profile (settings, runtime and data
# folders, never the user's), with the market simulator keeping the demo's data service moving and
# the loopback file server as its download host. scripts/demo.sh builds the programs and runs this.
set -euo pipefail
bin=$1 demo=$2
shift 2
export TESVANE_CONFIG_DIR=$demo/config TESVANE_RUNTIME_DIR=$demo/run TZ=${TZ:-Asia/Tokyo}
mkdir -p "$demo"

# True while a process holds a lock on the file. Read from the kernel's table of locks, so that
# looking takes no lock of its own, which a program starting at that moment would find taken.
locked() {
  local key
  key=$(stat -L -c '%Hd %Ld %i' "$1" 2> /dev/null) || return 1
  key=$(printf '%02x:%02x:%s' $key)
  grep -q " $key " /proc/locks
}

# One demo at a time on a folder. This script holds the demo's lock from here to its end; the
# programs it starts do not inherit it (9>&-), so nothing they leave running keeps it. A second
# start, or one while the main program still runs without this script, touches none of the
# running demo's files: the main program's own second start brings the running window forward.
exec 9>> "$demo/demo.lock"
mark=$TESVANE_RUNTIME_DIR/Enable_QMR3.lock
if ! flock -n 9 || locked "$mark"; then
  if locked "$mark" && [ -n "${DISPLAY:-}" ]; then
    echo "The demo in $demo is already running; its window is brought to the front." >&2
    "$bin/tesvane" 9>&- || true
  else
    echo "The demo in $demo is already running; nothing was started." >&2
  fi
  exit 1
fi

# Every program of the demo runs on a clock set to 09:00 of the demo's market day, so the market
# is open whatever the hour; the clock runs on from there. The market day is the latest trading day,
# or the one after the newest day the kept demo has imported ("--fresh" makes a new history).
prices=$demo/data/price/
for option in "$@"; do
  if [ "$option" = --fresh ]; then prices=; fi
done
TESVANE_CLOCK_SHIFT=$("$bin/market-sim" clock-shift $prices)
export TESVANE_CLOCK_SHIFT
# The download host of the dictionary update and the sample data: the loopback file server over
# "$demo/download", which make-demo fills and names in the demo's settings at every start.
mkdir -p "$demo/download"
"$bin/file-server" "$demo/download" > "$demo/file-server.out" 9>&- &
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
  echo "The main program is not built yet; the libraries and tools are in $bin."
  exit 0
fi
"$bin/market-sim" "$demo/data/price/" "$demo/service" 9>&- &
simulator=$!
trap 'kill "$simulator" "$server" 2>/dev/null || true' EXIT
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" "$bin/tesvane" 9>&-
else
  "$bin/tesvane" 9>&-
fi
