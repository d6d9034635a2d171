#!/usr/bin/env bash
# Figures of the map view (not a test): median frame time while panning 1280×800
# offscreen across 20 screens of tiles from the substitute map service, first while
# the tiles arrive and then from the caches, next to a bare item drawing the same
# tiles, and the tile cache's memory against its limit.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/build"
cmake --build "$build" --target test_benchmarks >/dev/null
KELVARO_BENCHMARK=1 QT_QPA_PLATFORM=offscreen "$build/tests/test_benchmarks" -class MapBenchmark -silent 2>/dev/null \
  | grep -v '^\(Totals\|\*\*\*\*\|Config\)' || true
