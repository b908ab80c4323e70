#!/usr/bin/env bash
# A second start of the demo while it runs touches none of its files, even with --fresh: it says
# so, ends with status 1 and leaves the window to the main program's own second start; the first
# demo's download host still serves. Once the first has ended, the demo starts again.
# Usage: demo_second_start.sh <demo-start.sh> <program folder> <scratch folder>
set -euo pipefail
start=$1 programs=$2 scratch=$3
umask 022  # as on most desktops: the demo's private folders must not follow it
rm -rf "$scratch"
mkdir -p "$scratch/bin"
bin=$scratch/bin demo=$scratch/demo log=$scratch/program.log
for tool in make-demo market-sim file-server; do ln -s "$programs/$tool" "$bin/$tool"; done
# The main program's stand-in keeps the single-instance mark as the program does, until the test
# closes its window (the fifo); a second start notes itself and ends.
mkfifo "$scratch/window"
cat > "$bin/tesvane" << 'PROGRAM'
#!/usr/bin/env bash
mkdir -p -m 700 "$TESVANE_RUNTIME_DIR"
exec 8>> "$TESVANE_RUNTIME_DIR/Enable_QMR3.lock"
if flock -n 8; then
  echo started >> "$PROGRAM_LOG"
  read -r < "$PROGRAM_WINDOW"
else
  echo "second start" >> "$PROGRAM_LOG"
  exit 1
fi
PROGRAM
chmod +x "$bin/tesvane"
export DISPLAY=:99 PROGRAM_LOG=$log PROGRAM_WINDOW=$scratch/window
: > "$log"
first=
cleanup() {
  [ -n "$first" ] && kill "$first" 2> /dev/null
  exec 7<> "$scratch/window"  # lets a waiting stand-in end
}
trap cleanup EXIT

fail() {
  echo "$*" >&2
  exit 1
}
# Waits for the log's nth line (the event itself; the programs' speed does not matter) while the
# demo started last still runs.
await_line() {
  until [ "$(wc -l < "$log")" -ge "$1" ]; do
    kill -0 "$first" 2> /dev/null || fail "the demo ended before its program started: $(cat "$scratch"/*.out)"
    sleep 0.05
  done
}
# The demo's own files with their times and sizes; the simulator's service files move on their own.
snapshot() { find "$demo/config" "$demo/data" "$demo/download" "$demo/demo-made" -printf '%p %T@ %s\n' | sort; }

"$start" "$bin" "$demo" > "$scratch/first.out" 2>&1 &
first=$!
await_line 1
# The settings folder holds the account's password store: the user's alone, whatever the umask.
[ "$(stat -c %a "$demo/config")" = 700 ] || fail "the demo's settings folder is $(stat -c %a "$demo/config")"
before=$(snapshot)
host=$(grep -a -o '127\.0\.0\.1:[0-9]*' "$demo/config/registry.txt")
[ -n "$host" ] || fail "the first start named no download host"

status=0
"$start" "$bin" "$demo" --fresh > "$scratch/second.out" 2>&1 || status=$?
[ "$status" = 1 ] || fail "the second start ended with status $status"
grep -q "already running" "$scratch/second.out" || fail "the second start did not say so: $(cat "$scratch/second.out")"
[ "$(sed -n 2p "$log")" = "second start" ] || fail "the main program's second start was not run: $(cat "$log")"
[ "$(snapshot)" = "$before" ] || fail "the second start changed the running demo's files"
curl -sf -o /dev/null "http://$host/data/issue/MCode0.dat" || fail "the first demo's download host no longer serves"
kill -0 "$first" || fail "the first demo ended"

echo > "$scratch/window"
wait "$first"
first=
"$start" "$bin" "$demo" > "$scratch/third.out" 2>&1 &
first=$!
await_line 3
[ "$(sed -n 3p "$log")" = started ] || fail "the demo did not start again after the first ended: $(cat "$log")"
echo > "$scratch/window"
wait "$first"
first=
