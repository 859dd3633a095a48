#!/usr/bin/env bash
# Builds the suite and starts the suite menu vamel in this terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target kolvan vamel zinpo
exec build/vamel
