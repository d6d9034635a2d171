#!/usr/bin/env bash
# Figures of the catalogue data (not a test): decoding a page of 24 product cards and
# a full product page from the sample catalogue, and building the state of a product
# list of 50 pages, end to end on loopback and the state work alone.
# Usage: tools/catalog_benchmark.sh [--build]   (builds the test program only when asked)
source "$(dirname "${BASH_SOURCE[0]}")/bench/binaries.sh"
bench_binaries test_benchmarks
bench_class test_benchmarks CatalogBenchmark
