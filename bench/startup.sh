#!/usr/bin/env bash
# Measures kolvan's start against a minimal ncurses program, in interleaved
# rounds (see bench/startup/startup_bench.cc for what each figure is): the
# time to the drawn menu, the peak memory, the bytes of a whole return and the
# processor time at a waiting menu. The programs are built in build-start, with
# the build type the package is made with, so that what is measured is what
# ships.
#
#   bash bench/startup.sh        (ROUNDS=15 IDLE_SECONDS=10 unless set)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=build-start
cmake -S . -B "$build" -DKESTA_BENCH=ON -DKESTA_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target kolvan vamel minimal_curses kesta_startup_bench \
  >/dev/null
# The start order lays out what a start runs only as long as its names are
# the program's: a tenth gone, and it is time to make it again.
order=src/main/kolvan.order
if ! readelf -p .comment "$build/kolvan" 2>/dev/null | grep -q LLD; then
  echo "warning: kolvan is not linked with lld, so its start path is not laid out by $order" >&2
elif [ -s "$order" ]; then
  names=$(grep -vc '^#' "$order")
  gone=$(LC_ALL=C comm -23 <(grep -v '^#' "$order" | LC_ALL=C sort -u) \
    <(nm --defined-only "$build/kolvan" | awk '{ print $3 }' | LC_ALL=C sort -u) | wc -l)
  if ((gone * 10 > names)); then
    echo "warning: $gone of the $names names in $order are no longer in kolvan;" \
      "make it again with: bash scripts/start-order.sh" >&2
  fi
fi
"$build/kesta_startup_bench" "$build" "${ROUNDS:-15}" "${IDLE_SECONDS:-10}"
