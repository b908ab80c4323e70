#!/usr/bin/env bash
# Configures and builds one configuration: "ci" (sanitizers, -O1, warnings as errors, tests) or
# "release" (optimised programs and benchmarks). Usage: scripts/build.sh ci|release [targets...]
set -euo pipefail
cd "$(dirname "$0")/.."
config=${1:-ci}; shift || true
# In CI (CI=true) the sanitized build is made for one run of the tests: its debug information is
# line tables only (a sanitizer's report still names every file and line) and the test programs'
# own sources are not optimised (the system's code is), which takes a third of the compile time off.
debug=-g lean=OFF
if [ "${CI:-}" = true ]; then debug=-g1 lean=ON; fi
case "$config" in
  ci) flags=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 $debug" "-DCMAKE_C_FLAGS_DEBUG=-O1 $debug"
             -DTESVANE_SANITIZE=ON -DTESVANE_WERROR=ON -DTESVANE_TESTS=ON -DTESVANE_BENCH=OFF
             -DTESVANE_LEAN_TESTS=$lean) ;;
  release) flags=(-DCMAKE_BUILD_TYPE=Release -DTESVANE_TESTS=OFF -DTESVANE_BENCH=ON) ;;
  *) echo "unknown configuration: $config" >&2; exit 2 ;;
esac
# Nothing to do when no file of the tree has changed (its status time, which no copy or archive
# sets back) since the last build of the same configuration and targets began, and no package was
# installed or removed since: cmake and ninja would take most of a second to find so.
stamp=build/$config/built-$(printf '%s\n' "${flags[@]}" "$@" | cksum | cut -d' ' -f1)
packages=$(stat -c %Y /var/lib/dpkg/status 2> /dev/null || true)
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$packages" ] &&
   [ -z "$(find . \( -path ./build -o -path ./.git \) -prune -o -cnewer "$stamp" -print -quit)" ]; then
  exit 0
fi
start=$(date +%s.%N)
rm -f "$stamp"
cmake -S . -B "build/$config" -G Ninja "${flags[@]}" > /dev/null
source scripts/ninja_limit.sh
if [ $# -gt 0 ]; then
  cmake --build "build/$config" --target "$@" -- "${ninja_limit[@]}"
else
  cmake --build "build/$config" -- "${ninja_limit[@]}"
fi
echo "$packages" > "$stamp"
touch -d "@$start" "$stamp"
