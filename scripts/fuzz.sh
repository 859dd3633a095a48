#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each on a copy of its seed corpus for
# FUZZ_SECONDS (default 60), all at once; any finding fails the run and leaves
# the input that caused it in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
seconds="${FUZZ_SECONDS:-60}"
CXX=clang++ cmake -S . -B build-fuzz -DKESTA_FUZZ=ON -DKESTA_SANITIZE=ON -DKESTA_TESTS=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p build-fuzz/findings
pids=()
names=()
for corpus in fuzz/corpus/*/; do
  name="$(basename "$corpus")"
  target="build-fuzz/${name}_fuzz"
  [ -x "$target" ] || target="build-fuzz/${name}_reader_fuzz"
  [ -x "$target" ] || { echo "no fuzz target for corpus $name"; exit 1; }
  cp -r "$corpus" "$work/$name"
  "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="build-fuzz/findings/${name}-" "$work/$name" >"$work/$name.log" 2>&1 &
  pids+=($!)
  names+=("$name")
done
status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz ${names[$i]}: $(grep -E '^Done' "$work/${names[$i]}.log" || echo done)"
  else
    echo "fuzz ${names[$i]}: FINDING"
    tail -40 "$work/${names[$i]}.log"
    status=1
  fi
done
exit $status
