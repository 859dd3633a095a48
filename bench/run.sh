#!/usr/bin/env bash
# Builds the benchmarks (Release) and measures everything in one run: start-up
# and peak memory against a minimal ncurses program, the bytes written to the
# terminal for a whole return, the processor time while waiting at a menu, and
# the engine, spreadsheet and client-file benchmarks, and a season of client
# files through the report program's batch modes against a cat of them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKESTA_BENCH=ON -DKESTA_TESTS=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" 2>&1 | grep -E "error" || true
build-bench/kesta_startup_bench build-bench "${RUNS:-30}" "${IDLE_SECONDS:-10}"
build-bench/kesta_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_display_aggregates_only=true
bench/batch.sh build-bench 20000 "${BATCH_RUNS:-5}"
