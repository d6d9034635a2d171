#!/usr/bin/env bash
# Builds everything with the Address and Undefined Behaviour Sanitizers in
# build-sanitize/ and runs the whole test suite there. Run it before landing
# changes to asynchronous code (coroutines, timers, pending operations); it takes
# several times as long as the plain test command, so CI does not run it.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/tools/setup.sh"
python3 "$here/tools/check_coroutines.py"
build="$here/build-sanitize"
jobs="$(nproc)"
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKELVARO_TESTS=ON \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" -j "$jobs"
cd "$build"
# Qt's own libraries are not built with the sanitizers: leaks in them and in the
# fonts' caches are not ours, so the leak checker stays off; every other report
# stops the test that made it.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --output-on-failure -j "$jobs" --timeout 1800 "$@"
