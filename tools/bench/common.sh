# Shared by the benchmark scripts: the binaries (built only with --build, see
# binaries.sh), the substitute server on a free port with its log of requests, a fresh
# data folder, and medians. Source it; it cleans up on exit.
source "$(dirname "${BASH_SOURCE[0]}")/binaries.sh"
bench_binaries kelvaro kelvaro-bare kelvaro-sandbox
port="${KELVARO_BENCH_PORT:-18790}"
work="$(mktemp -d)"
chmod 700 "$work"
# Every request the server answered, one line each: method and decoded path
# ("GET /api/app/v1/products/x").
requests="$work/requests.log"
"$build/tools/sandbox/kelvaro-sandbox" --port "$port" --log "$requests" >/dev/null 2>&1 &
sandbox=$!
cleanup() {
  kill "$sandbox" 2>/dev/null || true
  [ -n "${program:-}" ] && kill "$program" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
sleep 1
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export XDG_RUNTIME_DIR="$work"

# The program against the substitute server with the data folder of this run.
kelvaro() {
  KELVARO_DATA_DIR="$work/data" KELVARO_API_ORIGIN="http://127.0.0.1:$port" "$build/host/kelvaro" "$@" 2>/dev/null
}
bare() {
  "$build/tools/bench/kelvaro-bare" "$@" 2>/dev/null
}
# The number after "label:" in a benchmark's output (first one).
figure() { # output label
  printf '%s\n' "$1" | sed -n "s/^$2: \([0-9]*\).*/\1/p" | head -n 1
}
median() { # numbers...
  printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {if (NR == 0) print 0; else if (NR % 2) print a[(NR+1)/2]; else print int((a[NR/2]+a[NR/2+1])/2)}'
}
ratio() { # program baseline
  awk -v p="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f×", p / b; else print "—" }'
}
# Resident memory of a running process in KiB.
rss_of() {
  sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\).*/\1/p' "/proc/$1/status"
}

# Runs one pair's two sides in turn, the program first in odd pairs and the bare window
# first in even ones; sets out (the program's output), b (the bare window's) and order.
# The caller defines run_program and run_bare.
run_pair() { # pair number
  if [ $(( $1 % 2 )) -eq 1 ]; then
    order="program first"
    out="$(run_program)"; b="$(run_bare)"
  else
    order="bare window first"
    b="$(run_bare)"; out="$(run_program)"
  fi
}
