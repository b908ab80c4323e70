#!/usr/bin/env bash
# Starts a print service of its own for the tests: a cupsd with its configuration, socket, spool
# and logs in <folder>, and one queue, "tesvane-pdf", whose backend writes every job's PDF as
# <folder>/printed/job-<id>.pdf (and what the job asked for in job-<id>.job); a test adds queues of
# its own the same way (device "tesvane-file:<its folder>", the queue's PPD in
# <folder>/etc/ppd/tesvane-pdf.ppd). The machine's own print set-up is not read or changed. Prints
# the server's process id; clients reach it with CUPS_SERVER=<folder>/cups.sock.
# Usage: scripts/print-service.sh <folder>
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
dir=${1:?usage: print-service.sh <folder>}
mkdir -p "$dir"
dir="$(cd "$dir" && pwd)"
rm -rf "$dir/etc" "$dir/lib" "$dir/spool" "$dir/cache" "$dir/state" "$dir/log" "$dir/printed" "$dir/cups.sock"
mkdir -p "$dir/etc/ppd" "$dir/lib/backend" "$dir/spool/tmp" "$dir/cache" "$dir/state" "$dir/log" "$dir/printed"
# The server's programs: the system's helpers and filters, and the queue's own backend (readable
# by its owner only, so the server runs it as the user that started the server, who can write in
# any folder a test names).
for sub in daemon filter notifier monitor; do
  if [ -e "/usr/lib/cups/$sub" ]; then ln -s "/usr/lib/cups/$sub" "$dir/lib/$sub"; fi
done
install -m 700 "$here/print-service/backend" "$dir/lib/backend/tesvane-file"
chmod 1777 "$dir/printed" "$dir/spool/tmp"
cat > "$dir/etc/cups-files.conf" <<CONF
ServerRoot $dir/etc
ServerBin $dir/lib
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
Printcap $dir/state/printcap
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
SystemGroup root
FileDevice No
Sandboxing Relaxed
CONF
cat > "$dir/etc/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel info
Browsing No
BrowseLocalProtocols none
DefaultAuthType None
WebInterface No
MaxJobs 0
PreserveJobFiles No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
/usr/sbin/cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" < /dev/null > "$dir/log/cupsd.out" 2>&1 &
pid=$!
for _ in $(seq 100); do
  [ -S "$dir/cups.sock" ] && break
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "print service: cupsd ended at its start:" >&2
    cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null || true
    exit 1
  fi
  sleep 0.1
done
if [ ! -S "$dir/cups.sock" ]; then
  echo "print service: cupsd made no socket in 10 seconds" >&2
  kill "$pid" 2>/dev/null || true
  exit 1
fi
if ! CUPS_SERVER="$dir/cups.sock" /usr/sbin/lpadmin -p tesvane-pdf -E -v "tesvane-file:$dir/printed" \
       -P "$here/print-service/pdf-file.ppd" -D "PDF files of the tests" >> "$dir/log/cupsd.out" 2>&1; then
  echo "print service: the queue could not be added:" >&2
  cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null || true
  kill "$pid" 2>/dev/null || true
  exit 1
fi
echo "$pid"
