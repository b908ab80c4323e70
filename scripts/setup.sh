#!/usr/bin/env bash
# Installs what the build, the tests, the fuzz programs and the demo need on Debian 12; does
# nothing when all is present. "--packages" lists the packages and installs nothing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev libgl-dev qt6-translations-l10n
  libcurl4-openssl-dev libssl-dev libasound2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont-gothic fonts-ipafont-mincho fonts-horai-umefont
  xvfb xauth openbox icewm fluxbox poppler-utils xdg-utils libx11-dev libxtst-dev libxcb1-dev
  cups-daemon cups-client
  clang-14 libclang-rt-14-dev
  dbus-bin dbus-daemon xfwm4 curl
  mold
)
if [ "${1:-}" = --packages ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi
# Nothing to look at when neither this script nor the installed packages changed since the last
# run that found everything present.
stamp=$(dirname "$0")/../build/setup-done
state() { echo "$(cksum < "$0") $(stat -c %Y /var/lib/dpkg/status 2> /dev/null || true)"; }
if [ "$(cat "$stamp" 2> /dev/null)" = "$(state)" ]; then
  exit 0
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
mkdir -p "$(dirname "$stamp")"
state > "$stamp"
