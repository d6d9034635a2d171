#!/usr/bin/env bash
# Frame times while scrolling a product list of 1,000 products offscreen, as a grid
# and as a list (not a test).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/build"
cmake --build "$build" --target test_benchmarks >/dev/null
KELVARO_BENCHMARK=1 QT_QPA_PLATFORM=offscreen "$build/tests/test_benchmarks" -class ProductListBenchmark -silent 2>/dev/null \
  | grep -v '^\(Totals\|\*\*\*\*\|Config\)' || true
