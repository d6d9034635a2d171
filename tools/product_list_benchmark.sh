#!/usr/bin/env bash
# Frame times while scrolling a product list of 1,000 products offscreen, as a grid
# and as a list (not a test).
# Usage: tools/product_list_benchmark.sh [--build]   (builds the test program only when asked)
source "$(dirname "${BASH_SOURCE[0]}")/bench/binaries.sh"
bench_binaries test_benchmarks
bench_class test_benchmarks ProductListBenchmark
