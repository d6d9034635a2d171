#!/usr/bin/env bash
# Builds everything from scratch (or incrementally) and runs every test.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/tools/setup.sh"
# Coroutine forms that Debian 12's compiler destroys twice are refused before anything builds.
python3 "$here/tools/check_coroutines.py"
build="$here/build"
jobs="$(nproc)"
# The tests need an optimised build but no debug information, which costs compile and
# link time; the run command keeps its own build type.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" \
  -DKELVARO_TESTS=ON >/dev/null
cmake --build "$build" -j "$jobs"
cd "$build"
ctest --output-on-failure -j "$jobs" --timeout 900
