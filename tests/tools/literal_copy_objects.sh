#!/usr/bin/env bash
# Shows that the rewritten copy of the sources is the same program: g++ (which encodes CP932
# itself) makes byte-identical objects from a few real sources full of Japanese literals and from
# their rewritten copies. Usage: literal_copy_objects.sh <cp932-literals> <g++> <source root> <scratch>
set -euo pipefail
rewriter=$1 compiler=$2 root=$3 scratch=$4
files=(issuedata/engine/market_name.cpp analysis/engine/bda_texts.cpp journal/engine/deal_texts.cpp
       realtime/engine/alarm_history.cpp)
rm -rf "$scratch"
mkdir -p "$scratch/objects"
# The headers the files include are rewritten too, as the fuzz build's copy has them.
"$rewriter" "$root" "$scratch/copy" platform libs settings issuedata analysis chart journal realtime widgets app protocol
flags=(-std=c++20 -O1 -finput-charset=UTF-8 -fexec-charset=CP932 -I. -c)
pids=()
for f in "${files[@]}"; do
  name=$(basename "$f" .cpp)
  (cd "$root" && "$compiler" "${flags[@]}" "$f" -o "$scratch/objects/$name.original.o") & pids+=($!)
  (cd "$scratch/copy" && "$compiler" "${flags[@]}" "$f" -o "$scratch/objects/$name.copy.o") & pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done
status=0
for f in "${files[@]}"; do
  name=$(basename "$f" .cpp)
  if ! cmp "$scratch/objects/$name.original.o" "$scratch/objects/$name.copy.o"; then
    echo "objects differ for $f"
    status=1
  fi
  # A copy that kept the literals as they were would compare equal too: it must differ as text.
  if cmp -s "$root/$f" "$scratch/copy/$f"; then
    echo "the copy of $f was not rewritten"
    status=1
  fi
done
exit $status
