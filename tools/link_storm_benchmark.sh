#!/usr/bin/env bash
# Memory kept by 500 distinct links handed to the running program, beside a baseline
# of 500 links alternating between two places, in the real router view with the real
# screens offscreen (not a test). KELVARO_LINKS changes the count.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/build"
cmake --build "$build" --target test_benchmarks >/dev/null
KELVARO_BENCHMARK=1 QT_QPA_PLATFORM=offscreen "$build/tests/test_benchmarks" -class LinkStormBenchmark -silent 2>/dev/null \
  | grep -v '^\(Totals\|\*\*\*\*\|Config\)' || true
