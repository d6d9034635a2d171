#!/usr/bin/env bash
# Builds everything with the Address and Undefined Behaviour Sanitizers in
# build-sanitize/ and checks it there. Run it before landing changes to asynchronous
# code (coroutines, timers, pending operations); it takes several times as long as
# the plain test command, so CI does not run it.
#
#   tools/sanitize.sh [ctest arguments]   the whole test suite, then the program's round:
#                                         the real program started against the sample
#                                         server on a row of customer and seller pages
#   tools/sanitize.sh --program [link]    the real program against the sample server, to
#                                         go through a customer and a seller errand by
#                                         hand (the sign-in codes are printed); its
#                                         reports are checked when it is closed
#
# Any sanitizer report fails the run, and says where it was written.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mode=suite
if [[ "${1:-}" == "--program" ]]; then
  mode=program
  shift
fi
bash "$here/tools/setup.sh"
python3 "$here/tools/check_coroutines.py"
build="$here/build-sanitize"
jobs="$(nproc)"
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKELVARO_TESTS=ON \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
if [[ "$mode" == program ]]; then
  cmake --build "$build" -j "$jobs" --target kelvaro kelvaro-sandbox
else
  cmake --build "$build" -j "$jobs"
fi

# Qt's own libraries are not built with the sanitizers: leaks in them and in the
# fonts' caches are not ours, so the leak checker stays off; every other report
# stops the program that made it at once (abort_on_error), and the test runner's
# crash report names the test and lets the abort end the program.
base_asan="detect_leaks=0:abort_on_error=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:abort_on_error=1"

# The real program and the sample server, built with the sanitizers. Without
# strict_string_checks: under X11 it stops inside the system's libxkbcommon-x11,
# which is not ours. Reports go to files in $reports, one per process.
reports="$build/program-reports"
sandbox_pid=""
stop_sandbox() {
  if [[ -n "$sandbox_pid" ]]; then
    kill "$sandbox_pid" 2>/dev/null || true
    wait "$sandbox_pid" 2>/dev/null || true
    sandbox_pid=""
  fi
}
trap stop_sandbox EXIT

start_sandbox() {
  rm -rf "$reports" "$build/program-data" "$build/program-sandbox-data"
  mkdir -p "$reports"
  export ASAN_OPTIONS="$base_asan:log_path=$reports/asan"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:abort_on_error=1:log_path=$reports/ubsan"
  local port="${KELVARO_SANDBOX_PORT:-8797}"
  "$build/tools/sandbox/kelvaro-sandbox" --port "$port" --data "$build/program-sandbox-data" &
  sandbox_pid=$!
  for _ in $(seq 1 100); do
    if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      break
    fi
    sleep 0.2
  done
  export KELVARO_API_ORIGIN="http://127.0.0.1:$port"
  export KELVARO_DATA_DIR="$build/program-data"
}

# Fails when any process left a report.
check_reports() {
  stop_sandbox
  shopt -s nullglob
  local found=("$reports"/*)
  shopt -u nullglob
  if ((${#found[@]} > 0)); then
    echo "sanitize: the program or the sample server reported a fault:" >&2
    for f in "${found[@]}"; do
      echo "--- $f" >&2
      head -n 60 "$f" >&2
    done
    return 1
  fi
  echo "sanitize: the program ran with no report"
}

if [[ "$mode" == program ]]; then
  if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    echo "sanitize: --program opens the program's window and needs a display" >&2
    exit 1
  fi
  start_sandbox
  echo "sanitize: go through a customer errand (browse, cart, checkout) and a seller errand"
  echo "sanitize: (sign in as a seller, products, orders), then close the window"
  status=0
  "$build/host/kelvaro" "$@" || status=$?
  check_reports
  exit "$status"
fi

cd "$build"
export ASAN_OPTIONS="$base_asan:strict_string_checks=1"
ctest --output-on-failure -j "$jobs" --timeout 1800 "$@"

# The program's round: started offscreen until its first frame, then on each page of
# a customer's and a seller's way through the shop, each held for a few seconds. The
# seller's own panel needs a signed-in seller: that errand is --program's, by hand.
start_sandbox
export QT_QPA_PLATFORM=offscreen
status=0
"$build/host/kelvaro" --self-test || status=$?
for link in "" zendavo://category/mobile-phones "zendavo://products?sort=newest" "zendavo://search?q=phone" \
  zendavo://cart zendavo://wishlist zendavo://account zendavo://sellers zendavo://seller/help zendavo://login; do
  args=(--screenshot "$build/program-page.png" --screenshot-delay 4000)
  if [[ -n "$link" ]]; then
    args=("$link" "${args[@]}")
  fi
  echo "sanitize: the program on ${link:-its home page}"
  "$build/host/kelvaro" "${args[@]}" >/dev/null || status=$?
done
check_reports
exit "$status"
