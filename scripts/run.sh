#!/usr/bin/env bash
# Builds the suite and starts the suite menu vamel in this terminal. The
# directory it is started from is drive A: (client files, PRINTER.TXT); started
# from inside the repository it uses clients/ there instead, so that no client
# file or printer stream lands among the sources.
set -euo pipefail
here="$(pwd -P)"
root="$(cd "$(dirname "$0")/.." && pwd -P)"
(cd "$root" && scripts/setup.sh &&
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null &&
  cmake --build build -j"$(nproc)" --target kolvan vamel zinpo)
note=""
case "$here/" in
  "$root/clients/"*) ;;
  "$root/"*)
    mkdir -p "$root/clients"
    cd "$root/clients"
    note="run.sh: drive A: is the repository's clients/ (client files, PRINTER.TXT)"
    echo "$note"
    sleep 1
    ;;
esac
status=0
"$root/build/vamel" || status=$?
[ -z "$note" ] || echo "$note"
exit "$status"
