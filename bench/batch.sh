#!/usr/bin/env bash
# A season's client files through the report program's batch modes: FILES
# saved client files (copies of the two of the batch tests) taken into one
# table (zinpo --csv, to /dev/null) and printed with the paystub rows
# (zinpo --print --paystub, to a printer file), each a whole run of the
# program pinned to one processor; the best of RUNS runs counts.
#
#   bench/batch.sh BUILD_DIR [FILES] [RUNS]
set -euo pipefail
BIN="$(cd "$1" && pwd)"
FILES="${2:-1000}"
RUNS="${3:-5}"
DATA="$(cd "$(dirname "$0")/../tests/batch/data" && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

names=()
for ((i = 0; i < FILES; i++)); do
  name="$(printf 'CLIENT%04d.FED' "$i")"
  if ((i % 2)); then cp "$DATA/DIFFERENT.FED" "$WORK/$name"; else cp "$DATA/EQUAL.FED" "$WORK/$name"; fi
  names+=("$name")
done
pin=()
if command -v taskset >/dev/null; then pin=(taskset -c 0); fi

# The best of RUNS runs of the command: "real user system" in seconds.
best() {
  local run times best_times="" TIMEFORMAT="%R %U %S"
  for ((run = 0; run < RUNS; run++)); do
    rm -f "$WORK/PRINTER.TXT"
    times="$({ time (cd "$WORK" && KESTA_PRINTER="$WORK/PRINTER.TXT" "${pin[@]}" "$@" >/dev/null); } 2>&1)"
    if [ -z "$best_times" ] || awk -v a="${times%% *}" -v b="${best_times%% *}" 'BEGIN { exit !(a < b) }'; then
      best_times="$times"
    fi
  done
  echo "$best_times"
}

report() {
  local what="$1"
  shift
  read -r real user sys <<<"$(best "$@")"
  printf '%-34s %s client files: %.3f s (%.3f s user, %.3f s system; best of %s)\n' \
    "$what" "$FILES" "$real" "$user" "$sys" "$RUNS"
}

report "zinpo --csv" "$BIN/zinpo" --csv "${names[@]}"
report "zinpo --print --paystub" "$BIN/zinpo" --print --paystub "${names[@]}"
