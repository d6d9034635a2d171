#!/usr/bin/env bash
# The seller's orders list loaded page by page (pages of 10) at 24, 240 and 2,400
# orders through the program's own data code (repository, paged list, list model),
# beside a bare list model fed the same pages over the same loopback in the same run:
# totals, ratios and the cost of a page early and late (not a test).
# Usage: tools/bench/paged_list.sh [--build]   (builds the test program only when asked)
source "$(dirname "${BASH_SOURCE[0]}")/binaries.sh"
bench_binaries test_benchmarks
bench_class test_benchmarks PagedListBenchmark
