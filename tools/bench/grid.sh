#!/usr/bin/env bash
# Frame times while scrolling the 1,000-product grid beside a bare GridView of the
# same size and cells, offscreen, in the same run (not a test).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${KELVARO_BUILD:-$here/build}"
cmake --build "$build" --target test_benchmarks >/dev/null
KELVARO_BENCHMARK=1 QT_QPA_PLATFORM=offscreen "$build/tests/test_benchmarks" -class ProductListBenchmark -silent 2>/dev/null \
  | grep -v '^\(Totals\|\*\*\*\*\|Config\)' || true
