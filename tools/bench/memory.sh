#!/usr/bin/env bash
# Resident memory while browsing, beside the bare window in the same run: both are
# started (offscreen; the program as usual, against the substitute server) and rest;
# then N product pages of the sample catalogue are handed to the program one after
# another as links (a second start hands its link to the running program, as when a
# link is opened from another program), then home, and after a rest the memory of both
# is read again. Both are read at the same moments. A link counts as opened when the
# substitute server answered the request for its product after it was handed over
# (the server's log of requests); the script says how many did. Not a test.
# Usage: tools/bench/memory.sh [--build] [pages] [rest seconds]   (100 and 60 by default)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
pages="${1:-100}"
rest="${2:-60}"
pause="${KELVARO_BENCH_PAUSE:-1}" # seconds between two links
slugs=""
for page in $(seq 1 $(((pages + 99) / 100))); do
  slugs+="$(curl -s "http://127.0.0.1:$port/api/app/v1/products?per_page=100&page=$page" \
    | python3 -c 'import json, sys; print("\n".join(p["slug"] for p in json.load(sys.stdin)["data"]))')"$'\n'
done
slugs="$(printf '%s' "$slugs" | sed '/^$/d' | head -n "$pages")"

# The bare window rests as long as the run lasts (its --idle report is never awaited).
"$build/tools/bench/kelvaro-bare" --idle 100000 >/dev/null 2>&1 &
bareWindow=$!
KELVARO_DATA_DIR="$work/data" KELVARO_API_ORIGIN="http://127.0.0.1:$port" "$build/host/kelvaro" >/dev/null 2>&1 &
program=$!
trap 'kill "$bareWindow" 2>/dev/null || true; cleanup' EXIT
sleep 6
# Reads both sides' memory; the program's figure stays in programRss.
both() { # label
  local b
  programRss="$(rss_of "$program")"; b="$(rss_of "$bareWindow")"
  echo "$1: program $((programRss / 1024)) MiB, bare window $((b / 1024)) MiB ($(ratio "$programRss" "$b"))"
}
both "at rest on home"
atRest="$programRss"
n=0; opened=0; missed=()
while read -r slug; do
  [ -z "$slug" ] && continue
  before="$(wc -l < "$requests")"
  kelvaro "zendavo://product/$slug" >/dev/null || true
  sleep "$pause"
  n=$((n + 1))
  if tail -n +"$((before + 1))" "$requests" | grep -qFx "GET /api/app/v1/products/$slug"; then
    opened=$((opened + 1))
  else
    missed+=("$slug")
  fi
  [ "$n" -eq 1 ] && both "after the first product page"
done <<< "$slugs"
both "after $n product pages"
echo "product pages the substitute server served after their links: $opened of $n"
[ "${#missed[@]}" -gt 0 ] && echo "links whose product was not asked for: ${missed[*]}"
kelvaro "https://zendavo.ir/" >/dev/null || true
sleep "$rest"
both "back on home after $rest s"
back="$programRss"
echo "program back on home against at rest: $(awk -v a="$back" -v b="$atRest" 'BEGIN { printf "%+.0f %%", (a - b) * 100 / b }')"
