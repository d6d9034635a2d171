#!/usr/bin/env bash
# Figures of the printable documents (not a test): building a ten-page order invoice
# with the document kit beside a bare QPdfWriter drawing the same texts, on one core.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/build"
cmake --build "$build" --target test_benchmarks >/dev/null
KELVARO_BENCHMARK=1 QT_QPA_PLATFORM=offscreen taskset -c 0 "$build/tests/test_benchmarks" -class PdfBenchmark -silent 2>/dev/null \
  | grep -v '^\(Totals\|\*\*\*\*\|Config\)' || true
