#!/usr/bin/env bash
# Measures everything in one run: the start against a minimal ncurses program
# (bench/startup.sh, in the package's build type), then, built as Release, the
# engine, spreadsheet and client-file benchmarks, and a season of client files
# through the report program's batch modes against a cat of them.
set -euo pipefail
cd "$(dirname "$0")/.."
bench/startup.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKESTA_BENCH=ON -DKESTA_TESTS=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" 2>&1 | grep -E "error" || true
build-bench/kesta_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_display_aggregates_only=true
bench/batch.sh build-bench 20000 "${BATCH_RUNS:-5}"
