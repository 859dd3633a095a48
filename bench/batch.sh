#!/usr/bin/env bash
# A season's client files through the report program's batch modes, against
# the floor of reading them: FILES saved client files taken into one table
# (zinpo --csv, to /dev/null) and printed with the paystub rows (zinpo
# --print --paystub, to a printer file), each run side by side with a cat of
# the same files (to /dev/null), RUNS times in turn, each a whole run of the
# program pinned to one processor. Then the cost per file at SCALE files, and
# the peak memory there.
#
# The files are the two client files of the batch tests, each copy with
# salaries of its own in every column, so that no two analyses are alike.
#
#   bench/batch.sh BUILD_DIR [FILES] [RUNS] [SCALE...]
set -euo pipefail
BIN="$(cd "$1" && pwd)"
FILES="${2:-20000}"
RUNS="${3:-5}"
shift $(($# < 3 ? $# : 3))
SCALES=("$@")
((${#SCALES[@]})) || SCALES=(20000 50000 100000)
DATA="$(cd "$(dirname "$0")/../tests/batch/data" && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
pin=()
if command -v taskset >/dev/null; then pin=(taskset -c "${BENCH_CPU:-0}"); fi
# A hundred thousand names are more than the default stack leaves room for.
ulimit -s 65536

# N files 00000.FED ... in the directory DIR: copies of the two files of the
# batch tests in turn, the client's and the spouse's FICA salaries of each
# column (lines 1, 3, 5, 7) raised by amounts of the file's own.
make_files() {
  local dir="$1" n="$2"
  mkdir -p "$dir"
  awk -v n="$n" -v dir="$dir" -v equal="$DATA/EQUAL.FED" -v different="$DATA/DIFFERENT.FED" '
    function load(file, lines,   i, line) {
      i = 0
      while ((getline line < file) > 0) lines[++i] = line
      close(file)
    }
    BEGIN {
      load(equal, a)
      load(different, b)
      for (f = 0; f < n; f++) {
        name = sprintf("%s/%05d.FED", dir, f)
        for (l = 1; l <= 34; l++) {
          line = (f % 2) ? b[l] : a[l]
          if (l <= 8 && l % 2 == 1) {
            sub(/\r$/, "", line)
            split(line, item, ",")
            column = (l + 1) / 2
            item[1] += (f * 37) % 20000 + (column - 1) * (f % 3) * 125
            item[2] += (f * 53) % 10000
            line = item[1]
            for (i = 2; i <= 30; i++) line = line "," item[i]
            line = line "\r"
          }
          print line > name
        }
        close(name)
      }
    }'
}

# "seconds user system" of one run of the command in DIR, its output to
# /dev/null and the printer stream to a file there.
measure() {
  local dir="$1" TIMEFORMAT="%3R %3U %3S"
  shift
  rm -f "$dir/PRINTER.TXT"
  { time (cd "$dir" && KESTA_PRINTER="$dir/PRINTER.TXT" "${pin[@]}" "$@" >/dev/null); } 2>&1
}

# The peak resident memory of one run, in KiB.
peak() {
  local dir="$1"
  shift
  rm -f "$dir/PRINTER.TXT"
  (cd "$dir" && KESTA_PRINTER="$dir/PRINTER.TXT" /usr/bin/time -f "%M" -o "$WORK/peak" \
    "${pin[@]}" "$@" >/dev/null)
  cat "$WORK/peak"
}

# min median max of the numbers on standard input.
spread() { sort -g | awk '{ v[NR] = $1 } END { printf "%.3f %.3f %.3f", v[1], v[int((NR + 1) / 2)], v[NR] }'; }

make_files "$WORK/files" "$FILES"
names=()
for ((i = 0; i < FILES; i++)); do names+=("$(printf '%05d.FED' "$i")"); done
: >"$WORK/runs"
for ((run = 0; run < RUNS; run++)); do
  read -r cat _ <<<"$(measure "$WORK/files" cat "${names[@]}")"
  read -r csv _ <<<"$(measure "$WORK/files" "$BIN/zinpo" --csv "${names[@]}")"
  read -r print _ <<<"$(measure "$WORK/files" "$BIN/zinpo" --print --paystub "${names[@]}")"
  echo "$cat $csv $print" >>"$WORK/runs"
done
echo "$FILES client files, $RUNS runs side by side (seconds: min median max):"
for column in 1 2 3; do
  label=("cat" "zinpo --csv" "zinpo --print --paystub")
  printf '  %-24s %s\n' "${label[column - 1]}" "$(cut -d' ' -f"$column" "$WORK/runs" | spread)"
done
for column in 2 3; do
  label=("" "zinpo --csv" "zinpo --print --paystub")
  printf '  %-24s %s times cat (min median max of the runs)\n' "${label[column - 1]}" \
    "$(awk -v c="$column" '{ print $c / $1 }' "$WORK/runs" | spread)"
done

echo "cost per file as the files grow (microseconds a file; peak memory):"
for n in "${SCALES[@]}"; do
  dir="$WORK/scale-$n"
  make_files "$dir" "$n"
  names=()
  for ((i = 0; i < n; i++)); do names+=("$(printf '%05d.FED' "$i")"); done
  read -r cat _ <<<"$(measure "$dir" cat "${names[@]}")"
  read -r csv _ <<<"$(measure "$dir" "$BIN/zinpo" --csv "${names[@]}")"
  read -r print _ <<<"$(measure "$dir" "$BIN/zinpo" --print --paystub "${names[@]}")"
  csvKiB="$(peak "$dir" "$BIN/zinpo" --csv "${names[@]}")"
  printKiB="$(peak "$dir" "$BIN/zinpo" --print --paystub "${names[@]}")"
  awk -v n="$n" -v cat="$cat" -v csv="$csv" -v prt="$print" -v ck="$csvKiB" -v pk="$printKiB" \
    'BEGIN { printf "  %6d files: cat %.1f, --csv %.1f (%d KiB), --print --paystub %.1f (%d KiB)\n",
             n, cat / n * 1e6, csv / n * 1e6, ck, prt / n * 1e6, pk }'
  rm -rf "$dir"
done
