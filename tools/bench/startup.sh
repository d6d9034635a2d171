#!/usr/bin/env bash
# Start-up and memory at rest of the program beside the bare window, offscreen, in
# paired runs (program, then bare window, R times; the program against the substitute
# server with a warm disk cache). Prints the medians and the program's ratios.
# Usage: tools/bench/startup.sh [runs]   (5 by default). Not a test.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
runs="${1:-5}"
kelvaro --benchmark >/dev/null || true # fills the disk cache
first=(); home=(); rss=(); bfirst=(); brss=()
for i in $(seq "$runs"); do
  out="$(kelvaro --benchmark)"
  b="$(bare)"
  first+=("$(figure "$out" "first frame")"); home+=("$(figure "$out" "home drawn")")
  rss+=("$(figure "$out" "resident memory at rest")")
  bfirst+=("$(figure "$b" "first frame")"); brss+=("$(figure "$b" "resident memory at rest")")
  echo "run $i: program first frame ${first[-1]} ms, home drawn ${home[-1]} ms, resident $((rss[-1] / 1024)) MiB;" \
       "bare window first frame ${bfirst[-1]} ms, resident $((brss[-1] / 1024)) MiB"
done
f="$(median "${first[@]}")"; h="$(median "${home[@]}")"; r="$(median "${rss[@]}")"
bf="$(median "${bfirst[@]}")"; br="$(median "${brss[@]}")"
echo "median first frame: program $f ms, bare window $bf ms ($(ratio "$f" "$bf"))"
echo "median home drawn: $h ms"
echo "median resident at rest: program $((r / 1024)) MiB, bare window $((br / 1024)) MiB ($(ratio "$r" "$br"))"
