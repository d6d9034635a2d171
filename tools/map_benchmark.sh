#!/usr/bin/env bash
# Figures of the map view (not a test): median frame time while panning 1280×800
# offscreen across 20 screens of tiles from the substitute map service, first while
# the tiles arrive and then from the caches, next to a bare item drawing the same
# tiles, and the tile cache's memory against its limit.
# Usage: tools/map_benchmark.sh [--build]   (builds the test program only when asked)
source "$(dirname "${BASH_SOURCE[0]}")/bench/binaries.sh"
bench_binaries test_benchmarks
bench_class test_benchmarks MapBenchmark
