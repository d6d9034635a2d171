#!/usr/bin/env bash
# Figures of the web API layer (not a test): envelope decoding of a page of 24 product
# cards and of a 200 KB product body, and the client's cost per loopback request next
# to a bare QNetworkAccessManager request.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/build"
cmake --build "$build" --target test_benchmarks >/dev/null
KELVARO_BENCHMARK=1 QT_QPA_PLATFORM=offscreen "$build/tests/test_benchmarks" -class ApiBenchmark -silent 2>/dev/null \
  | grep -v '^\(Totals\|\*\*\*\*\|Config\)' || true
