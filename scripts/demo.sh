#!/usr/bin/env bash
# Installs what is missing, builds the optimised programs and starts the main program on a demo
# profile of its own under build/demo (scripts/demo-start.sh). The demo is made at the first start
# and kept after it; "--fresh" makes it anew, and "--issues <n>" makes it with n issues.
# "--journal" starts it on the asset-management view with the demo's trades, the plain command
# never on that view. While the demo runs, a second start only brings its window to the front.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
exec scripts/demo-start.sh "$PWD/build/release/bin" "$PWD/build/demo" "$@"
