#!/usr/bin/env bash
# Resident memory while browsing, beside the bare window: the program is started as
# usual (offscreen, against the substitute server), rests on home, then N product
# pages are handed to it one after another as links (a second start hands its link to
# the running program, as when a link is opened from another program), then home, and
# after a rest the memory is read again. Not a test.
# Usage: tools/bench/memory.sh [pages] [rest seconds]   (100 and 60 by default)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
pages="${1:-100}"
rest="${2:-60}"
pause="${KELVARO_BENCH_PAUSE:-1}" # seconds between two links
slugs="$(curl -s "http://127.0.0.1:$port/api/app/v1/products?per_page=$pages&page=1" \
  | python3 -c 'import json, sys; print("\n".join(p["slug"] for p in json.load(sys.stdin)["data"]))')"
b="$(bare)"
brss="$(figure "$b" "resident memory at rest")"
KELVARO_DATA_DIR="$work/data" KELVARO_API_ORIGIN="http://127.0.0.1:$port" "$build/host/kelvaro" >/dev/null 2>&1 &
program=$!
sleep 6
atRest="$(rss_of "$program")"
echo "at rest on home: $((atRest / 1024)) MiB (bare window $((brss / 1024)) MiB, $(ratio "$atRest" "$brss"))"
n=0; firstPage=0
while read -r slug; do
  [ -z "$slug" ] && continue
  kelvaro "zendavo://product/$slug" >/dev/null || true
  sleep "$pause"
  n=$((n + 1))
  [ "$n" -eq 1 ] && firstPage="$(rss_of "$program")" && echo "after the first product page: $((firstPage / 1024)) MiB"
done <<< "$slugs"
browsed="$(rss_of "$program")"
echo "after $n product pages: $((browsed / 1024)) MiB"
kelvaro "https://zendavo.ir/" >/dev/null || true
sleep "$rest"
back="$(rss_of "$program")"
echo "back on home after $rest s: $((back / 1024)) MiB ($(awk -v a="$back" -v b="$atRest" 'BEGIN { printf "%+.0f %%", (a - b) * 100 / b }') against at rest)"
