# Sourced first by every benchmark script: the build folder and the binaries it measures.
# A benchmark builds nothing unless asked: with --build (its first argument, taken out of
# the arguments here) it builds its targets first; otherwise it refuses to run when one of
# them is missing. Either way it says which commit it measures, and warns when sources
# changed after the binaries were built.
#   source tools/bench/binaries.sh; bench_binaries TARGET...
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${KELVARO_BUILD:-$here/build}"
bench_build=0
if [ "${1:-}" = "--build" ]; then
  bench_build=1
  shift
fi

# The file a build target makes, in the build folder.
bench_binary() { # target
  case "$1" in
    kelvaro) echo "$build/host/kelvaro" ;;
    kelvaro-bare) echo "$build/tools/bench/kelvaro-bare" ;;
    kelvaro-sandbox) echo "$build/tools/sandbox/kelvaro-sandbox" ;;
    test_*) echo "$build/tests/$1" ;;
    *) echo "bench: no binary known for the target $1" >&2; return 1 ;;
  esac
}

bench_binaries() { # target...
  if [ "$bench_build" = 1 ]; then
    cmake --build "$build" --target "$@" >/dev/null
  fi
  local missing=() oldest="" t f
  for t in "$@"; do
    f="$(bench_binary "$t")"
    if [ ! -x "$f" ]; then
      missing+=("$t")
    elif [ -z "$oldest" ] || [ "$f" -ot "$oldest" ]; then
      oldest="$f"
    fi
  done
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "bench: not built: ${missing[*]} (in $build)." >&2
    echo "bench: run again with --build to build them, or build them yourself:" >&2
    echo "bench:   cmake --build $build --target ${missing[*]}" >&2
    exit 1
  fi
  local commit dirty=""
  commit="$(git -C "$here" rev-parse --short HEAD 2>/dev/null || echo unknown)"
  [ -n "$(git -C "$here" status --porcelain 2>/dev/null)" ] && dirty=" + uncommitted changes"
  echo "measured: commit $commit$dirty, binaries in $build"
  local newer
  newer="$(find "$here/src" "$here/host" "$here/tools/sandbox" "$here/tools/bench" "$here/tests" "$here/CMakeLists.txt" \
    -type f -newer "$oldest" 2>/dev/null | wc -l)"
  if [ "$newer" -gt 0 ]; then
    echo "measured: note: $newer source file(s) changed after the binaries were built (--build builds them again)"
  fi
}

# Runs one benchmark class of a test program, offscreen, and prints its figures.
bench_class() { # program class [command prefix...]
  local program="$1" class="$2"
  shift 2
  KELVARO_BENCHMARK=1 QT_QPA_PLATFORM=offscreen "$@" "$(bench_binary "$program")" -class "$class" -silent 2>/dev/null \
    | grep -v '^\(Totals\|\*\*\*\*\|Config\)' || true
}
