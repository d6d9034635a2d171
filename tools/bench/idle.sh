#!/usr/bin/env bash
# What the program does at rest on home beside the bare window: frames drawn and
# processor time over a quiet period after start-up (the home carousel turns its page
# every 5 s; nothing else should draw), against the substitute server with a warm disk
# cache. In paired runs whose order alternates (program then bare window, bare window
# then program, ...), first offscreen, then in a real window: the display in DISPLAY
# when there is one, else a virtual X server (Xvfb) started for the run. A real window
# is what a user pays for: there every frame goes through the windowing system and the
# OpenGL renderer draws the whole window again, where offscreen the software renderer
# redraws only what changed. Prints each pair and the medians, and the program's share
# of a core beyond the bare window's.
# Usage: tools/bench/idle.sh [--build] [seconds] [pairs]   (30 s and 3 pairs by default;
# KELVARO_IDLE_PLATFORMS="offscreen xcb" chooses the platforms). Not a test.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
seconds="${1:-30}"
pairs="${2:-3}"
size="${KELVARO_BENCH_SIZE:-1280x800}"
platforms="${KELVARO_IDLE_PLATFORMS:-offscreen xcb}"

# A virtual X server for the real window where there is no display; ended on exit.
idle_xvfb=""
idle_cleanup() {
  if [ -n "$idle_xvfb" ]; then
    kill "$idle_xvfb" 2>/dev/null || true
  fi
  cleanup
}
trap idle_cleanup EXIT
# Sets `display` to the display of the real windows (not in a subshell, so that the
# server started here is ended on exit).
use_real_display() {
  if [ -n "${DISPLAY:-}" ]; then
    display="$DISPLAY"
    return
  fi
  if ! command -v Xvfb >/dev/null 2>&1; then
    echo "idle: no display and no Xvfb (tools/setup.sh installs it)" >&2
    exit 1
  fi
  local numberFile="$work/xvfb-display"
  # -displayfd: the server picks a free display and writes its number once it listens.
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
  idle_xvfb=$!
  local i
  for i in $(seq 50); do
    if [ -s "$numberFile" ]; then
      display=":$(head -n 1 "$numberFile")"
      return
    fi
    sleep 0.1
  done
  echo "idle: Xvfb did not start" >&2
  exit 1
}

cpu_of() { printf '%s\n' "$1" | sed -n 's/^idle: [0-9]* frames, \([0-9]*\) ms cpu.*/\1/p' | head -n 1; }
frames_of() { printf '%s\n' "$1" | sed -n 's/^idle: \([0-9]*\) frames.*/\1/p' | head -n 1; }
# Milliseconds of processor time over the rest as a share of one core, in %.
share() { awk -v c="$1" -v s="$seconds" 'BEGIN { printf "%.2f", c / s / 10 }'; }
per_second() { awk -v f="$1" -v s="$seconds" 'BEGIN { printf "%.1f", f / s }'; }

kelvaro --benchmark >/dev/null || true # fills the disk cache
for platform in $platforms; do
  if [ "$platform" = xcb ]; then
    use_real_display
    where="real window (xcb on $display)"
  else
    display="${DISPLAY:-}"
    where="$platform"
  fi
  pc=(); pf=(); bc=(); bf=()
  for i in $(seq "$pairs"); do
    run_program() { DISPLAY="$display" QT_QPA_PLATFORM="$platform" kelvaro --benchmark --idle "$seconds" --window-size "$size" || true; }
    run_bare() { DISPLAY="$display" QT_QPA_PLATFORM="$platform" bare --idle "$seconds" --window-size "$size" || true; }
    run_pair "$i"
    if [ -z "$(cpu_of "$out")" ] || [ -z "$(cpu_of "$b")" ]; then
      echo "$where, pair $i ($order): a side reported no rest (program: $(printf '%s' "$out" | tail -n 1); bare: $(printf '%s' "$b" | tail -n 1))" >&2
      exit 1
    fi
    pc+=("$(cpu_of "$out")"); pf+=("$(frames_of "$out")"); bc+=("$(cpu_of "$b")"); bf+=("$(frames_of "$b")")
    echo "$where, pair $i ($order): program ${pf[-1]} frames, ${pc[-1]} ms cpu ($(share "${pc[-1]}") % of a core);" \
         "bare window ${bf[-1]} frames, ${bc[-1]} ms cpu ($(share "${bc[-1]}") % of a core)"
  done
  mpc="$(median "${pc[@]}")"; mpf="$(median "${pf[@]}")"; mbc="$(median "${bc[@]}")"; mbf="$(median "${bf[@]}")"
  echo "$where, median of $pairs pairs, $seconds s at rest on home ($size):" \
       "program $(share "$mpc") % of a core, $(per_second "$mpf") frames a second;" \
       "bare window $(share "$mbc") % of a core, $(per_second "$mbf") frames a second;" \
       "the program's excess $(awk -v p="$mpc" -v b="$mbc" -v s="$seconds" 'BEGIN { printf "%.2f", (p - b) / s / 10 }') % of a core"
done
