#!/usr/bin/env bash
# Figures of the catalogue data (not a test): decoding a page of 24 product cards and
# a full product page from the sample catalogue, and building the state of a product
# list of 50 pages, end to end on loopback and the state work alone.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/build"
cmake --build "$build" --target test_benchmarks >/dev/null
KELVARO_BENCHMARK=1 QT_QPA_PLATFORM=offscreen "$build/tests/test_benchmarks" -class CatalogBenchmark -silent 2>/dev/null \
  | grep -v '^\(Totals\|\*\*\*\*\|Config\)' || true
