#!/usr/bin/env bash
# Start-up and memory at rest of the program beside the bare window, offscreen, in
# paired runs whose order alternates (program then bare window, bare window then
# program, ...; the program against the substitute server with a warm disk cache).
# Each side is timed from the moment its process starts: the script notes the wall
# clock just before it hands the process over to the binary (exec), and the process
# reports the wall clock and its own processor time (all threads, from exec on) at its
# first frame, so loading the libraries counts. Prints both clocks' medians and the
# program's ratios to the bare window.
# Usage: tools/bench/startup.sh [--build] [runs]   (5 by default). Not a test.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
runs="${1:-5}"

# Runs one side; prints its output after a line "started: µs since the epoch" taken
# just before exec.
now_us() { local t="$EPOCHREALTIME"; echo "${t/[.,]/}"; }
run_program() {
  (
    echo "started: $(now_us)"
    KELVARO_DATA_DIR="$work/data" KELVARO_API_ORIGIN="http://127.0.0.1:$port" exec "$build/host/kelvaro" --benchmark 2>/dev/null
  ) || true
}
run_bare() {
  (
    echo "started: $(now_us)"
    exec "$build/tools/bench/kelvaro-bare" 2>/dev/null
  ) || true
}
# Milliseconds from the start to a reported moment ("<label> wall clock: µs").
since_start() { # output label
  local started at
  started="$(figure "$1" started)"
  at="$(figure "$1" "$2 wall clock")"
  if [ -z "$started" ] || [ -z "$at" ]; then
    echo 0
    return
  fi
  echo $(((at - started + 500) / 1000))
}

run_program >/dev/null # fills the disk cache
run_bare >/dev/null
wall=(); cpu=(); homeWall=(); homeCpu=(); rss=(); bwall=(); bcpu=(); brss=(); pairWall=(); pairCpu=()
# A pair's ratio in hundredths (the pairs' ratios are steadier than the medians' when
# the machine's load drifts between pairs).
hundredths() { awk -v p="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%d", p * 100 / b; else print 0 }'; }
for i in $(seq "$runs"); do
  run_pair "$i"
  if [ -z "$(figure "$out" "first frame wall clock")" ] || [ -z "$(figure "$b" "first frame wall clock")" ]; then
    echo "run $i ($order): a side reported no first frame" >&2
    exit 1
  fi
  wall+=("$(since_start "$out" "first frame")"); cpu+=("$(figure "$out" "first frame processor time")")
  homeWall+=("$(since_start "$out" "home drawn")"); homeCpu+=("$(figure "$out" "home drawn processor time")")
  rss+=("$(figure "$out" "resident memory at rest")")
  bwall+=("$(since_start "$b" "first frame")"); bcpu+=("$(figure "$b" "first frame processor time")")
  brss+=("$(figure "$b" "resident memory at rest")")
  pairWall+=("$(hundredths "${wall[-1]}" "${bwall[-1]}")"); pairCpu+=("$(hundredths "${cpu[-1]}" "${bcpu[-1]}")")
  echo "run $i ($order): program first frame ${wall[-1]} ms wall, ${cpu[-1]} ms processor;" \
       "home drawn ${homeWall[-1]} ms wall, ${homeCpu[-1]} ms processor; resident $((rss[-1] / 1024)) MiB |" \
       "bare window first frame ${bwall[-1]} ms wall, ${bcpu[-1]} ms processor; resident $((brss[-1] / 1024)) MiB"
done
w="$(median "${wall[@]}")"; c="$(median "${cpu[@]}")"; hw="$(median "${homeWall[@]}")"; hc="$(median "${homeCpu[@]}")"
r="$(median "${rss[@]}")"; bw="$(median "${bwall[@]}")"; bc="$(median "${bcpu[@]}")"; br="$(median "${brss[@]}")"
echo "medians of $runs runs, each from the start of its process:"
echo "  first frame, wall clock:      program $w ms, bare window $bw ms ($(ratio "$w" "$bw"))"
echo "  first frame, processor time:  program $c ms, bare window $bc ms ($(ratio "$c" "$bc"))"
echo "  first frame, ratio of each pair, median: $(ratio "$(median "${pairWall[@]}")" 100) on the wall clock," \
     "$(ratio "$(median "${pairCpu[@]}")" 100) in processor time"
echo "  home drawn, wall clock:       program $hw ms ($(ratio "$hw" "$bw") of the bare window's first frame)"
echo "  home drawn, processor time:   program $hc ms ($(ratio "$hc" "$bc") of the bare window's first frame)"
echo "  resident memory at rest:      program $((r / 1024)) MiB, bare window $((br / 1024)) MiB ($(ratio "$r" "$br"))"
