#!/usr/bin/env bash
# Configures and builds one configuration: "ci" (sanitizers, -O1, warnings as errors, tests) or
# "release" (optimised programs and benchmarks). Usage: scripts/build.sh ci|release [targets...]
set -euo pipefail
cd "$(dirname "$0")/.."
config=${1:-ci}; shift || true
case "$config" in
  ci) flags=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g" "-DCMAKE_C_FLAGS_DEBUG=-O1 -g"
             -DTESVANE_SANITIZE=ON -DTESVANE_WERROR=ON -DTESVANE_TESTS=ON -DTESVANE_BENCH=OFF) ;;
  release) flags=(-DCMAKE_BUILD_TYPE=Release -DTESVANE_TESTS=OFF -DTESVANE_BENCH=ON) ;;
  *) echo "unknown configuration: $config" >&2; exit 2 ;;
esac
cmake -S . -B "build/$config" -G Ninja "${flags[@]}" > /dev/null
# Several builds may share the machine: ninja starts no new job while the load is above twice the
# core count.
limit=(-- -l "$(( $(nproc) * 2 ))")
if [ $# -gt 0 ]; then
  cmake --build "build/$config" --target "$@" "${limit[@]}"
else
  cmake --build "build/$config" "${limit[@]}"
fi
