#!/usr/bin/env bash
# Start-up figures of the host program: time to the first frame and resident memory
# at rest, offscreen, averaged over several starts. Not a test.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/build"
cmake --build "$build" --target kelvaro >/dev/null
runs="${1:-5}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
total=0; rss=0
for i in $(seq "$runs"); do
  out="$(QT_QPA_PLATFORM=offscreen KELVARO_DATA_DIR="$data" "$build/host/kelvaro" --benchmark 2>/dev/null)"
  ms="$(echo "$out" | sed -n 's/^first frame: \([0-9]*\) ms$/\1/p')"
  kib="$(echo "$out" | sed -n 's/^resident memory at rest: \([0-9]*\) KiB$/\1/p')"
  echo "run $i: first frame $ms ms, resident $((kib / 1024)) MiB"
  total=$((total + ms)); rss=$((rss + kib))
done
echo "average: first frame $((total / runs)) ms, resident $((rss / runs / 1024)) MiB"
