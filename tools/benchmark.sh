#!/usr/bin/env bash
# Start-up figures of the host program: time to the first frame, time to the home page
# drawn with its sections (against the substitute server, from the second start on with
# a warm disk cache) and resident memory at rest, offscreen, averaged over several
# starts. Not a test.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/build"
cmake --build "$build" --target kelvaro kelvaro-sandbox >/dev/null
runs="${1:-5}"
data="$(mktemp -d)"
port=18790
"$build/tools/sandbox/kelvaro-sandbox" --port "$port" >/dev/null 2>&1 &
sandbox=$!
trap 'kill "$sandbox" 2>/dev/null; rm -rf "$data"' EXIT
sleep 1
start() {
  QT_QPA_PLATFORM=offscreen KELVARO_DATA_DIR="$data" KELVARO_API_ORIGIN="http://127.0.0.1:$port" \
    "$build/host/kelvaro" --benchmark 2>/dev/null
}
start >/dev/null # fills the disk cache
total=0; home=0; rss=0
for i in $(seq "$runs"); do
  out="$(start)"
  ms="$(echo "$out" | sed -n 's/^first frame: \([0-9]*\) ms$/\1/p')"
  hm="$(echo "$out" | sed -n 's/^home drawn: \([0-9]*\) ms$/\1/p')"
  kib="$(echo "$out" | sed -n 's/^resident memory at rest: \([0-9]*\) KiB$/\1/p')"
  echo "run $i: first frame $ms ms, home drawn $hm ms, resident $((kib / 1024)) MiB"
  total=$((total + ms)); home=$((home + hm)); rss=$((rss + kib))
done
echo "average: first frame $((total / runs)) ms, home drawn $((home / runs)) ms, resident $((rss / runs / 1024)) MiB"
