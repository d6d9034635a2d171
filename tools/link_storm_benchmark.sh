#!/usr/bin/env bash
# Memory kept by 500 distinct links (products, searches and categories of the sample
# catalogue) handed to the running program, beside a baseline of 500 links alternating
# between two places (two rounds of opposite order), in the real router view with the
# real screens offscreen, and how many of the places the substitute server was asked
# for (not a test). KELVARO_LINKS changes the count.
# Usage: tools/link_storm_benchmark.sh [--build]   (builds the test program only when asked)
source "$(dirname "${BASH_SOURCE[0]}")/bench/binaries.sh"
bench_binaries test_benchmarks
bench_class test_benchmarks LinkStormBenchmark
