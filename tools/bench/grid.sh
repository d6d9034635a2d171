#!/usr/bin/env bash
# Scrolling the 1,000-product grid of pictured cards beside a bare GridView of the
# same cells and pictures, offscreen, in the same run (not a test): the frame interval
# (median and 95th percentile) and the cost per frame, with their ratios. The cards and
# their pictures come from the substitute server, started here on a free port.
# Usage: tools/bench/grid.sh [--build]   (builds the test program and the server only when asked)
source "$(dirname "${BASH_SOURCE[0]}")/binaries.sh"
bench_binaries test_benchmarks kelvaro-sandbox
port="${KELVARO_BENCH_PORT:-$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')}"
"$(bench_binary kelvaro-sandbox)" --port "$port" >/dev/null 2>&1 &
sandbox=$!
trap 'kill "$sandbox" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  curl -sf "http://127.0.0.1:$port/api/app/v1/products?per_page=1" >/dev/null 2>&1 && break
  sleep 0.1
done
# Three pairs of scrolls of a few hundred frames each: longer than a test may take.
bench_class test_benchmarks ProductListBenchmark \
  env KELVARO_API_ORIGIN="http://127.0.0.1:$port" QTEST_FUNCTION_TIMEOUT=3600000
