#!/usr/bin/env bash
# What the program does at rest on home beside the bare window: frames drawn and
# processor time over a quiet period after start-up (the home carousel turns its
# page every 5 s; nothing else should draw). Offscreen, against the substitute server.
# Usage: tools/bench/idle.sh [seconds]   (30 by default). Not a test.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
seconds="${1:-30}"
size="${KELVARO_BENCH_SIZE:-1280x800}"
kelvaro --benchmark >/dev/null || true # fills the disk cache
out="$(kelvaro --benchmark --idle "$seconds" --window-size "$size")"
b="$(bare --idle "$seconds" --window-size "$size")"
line() { printf '%s\n' "$1" | sed -n 's/^idle: //p'; }
pf="$(printf '%s\n' "$out" | sed -n 's/^idle: \([0-9]*\) frames.*/\1/p')"
pc="$(printf '%s\n' "$out" | sed -n 's/^idle: [0-9]* frames, \([0-9]*\) ms cpu.*/\1/p')"
bc="$(printf '%s\n' "$b" | sed -n 's/^idle: [0-9]* frames, \([0-9]*\) ms cpu.*/\1/p')"
echo "program at rest on home ($size): $(line "$out") ($(awk -v c="$pc" -v s="$seconds" 'BEGIN { printf "%.2f", c / s / 10 }') % of a core, $(awk -v f="$pf" -v s="$seconds" 'BEGIN { printf "%.1f", f / s }') frames a second)"
echo "bare window ($size): $(line "$b") ($(awk -v c="$bc" -v s="$seconds" 'BEGIN { printf "%.2f", c / s / 10 }') % of a core)"
