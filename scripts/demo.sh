#!/usr/bin/env bash
# Installs what is missing, builds the optimised programs and starts the main program on a demo
# profile of its own (settings, runtime and data folders under build/demo, never the user's).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
demo=$PWD/build/demo
export TESVANE_CONFIG_DIR=$demo/config TESVANE_RUNTIME_DIR=$demo/run TZ=${TZ:-Asia/Tokyo}
mkdir -p "$demo"
if [ -x build/release/bin/make-demo ]; then
  build/release/bin/make-demo "$demo"
fi
if [ ! -x build/release/bin/tesvane ]; then
  echo "The main program is not built yet; the libraries and tools are in build/release."
  exit 0
fi
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bin/tesvane
fi
exec build/release/bin/tesvane
