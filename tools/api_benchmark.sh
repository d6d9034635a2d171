#!/usr/bin/env bash
# Figures of the web API layer (not a test): envelope decoding of a page of 24 product
# cards and of a 200 KB product body, and the client's cost per loopback request next
# to a bare QNetworkAccessManager request.
# Usage: tools/api_benchmark.sh [--build]   (builds the test program only when asked)
source "$(dirname "${BASH_SOURCE[0]}")/bench/binaries.sh"
bench_binaries test_benchmarks
bench_class test_benchmarks ApiBenchmark
