#!/usr/bin/env bash
# Figures of the printable documents (not a test): building the order invoice of 150
# items with the document kit beside a bare QPdfWriter drawing the same texts, on one
# core; the pages of both documents are counted and the time given per page too.
# Usage: tools/pdf_benchmark.sh [--build]   (builds the test program only when asked)
source "$(dirname "${BASH_SOURCE[0]}")/bench/binaries.sh"
bench_binaries test_benchmarks
bench_class test_benchmarks PdfBenchmark taskset -c 0
