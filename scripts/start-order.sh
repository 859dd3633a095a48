#!/usr/bin/env bash
# Writes src/main/kolvan.order, the functions that kolvan's start runs, one
# symbol a line, which lld lays side by side when it links kolvan (see
# CMakeLists.txt). They are taken from two real starts, each run under
# callgrind from the key that starts it to its first wait for a key:
#   1. the suite menu's "1": kolvan from the block file to the main menu;
#   2. the suite menu's "R": kolvan going on with a kept copy, to the
#      spreadsheet menu (the start of the report program's hand back alike).
# The functions of the first start come first, then those only the second
# runs, each part sorted by name so that the file changes only where the code
# did. Run it again after the start path has changed; bench/startup.sh says
# when more than a tenth of the names are no longer in the program.
#
#   scripts/start-order.sh [BUILD_DIR]   (default build-start: the build type the
#                                         package is made with, as the benchmark)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh valgrind
build="${1:-build-start}"
order=src/main/kolvan.order
cmake -S . -B "$build" -DKESTA_TESTS=OFF >/dev/null
cmake --build "$build" --target kolvan vamel >/dev/null
build="$(cd "$build" && pwd)"
kolvan="$build/kolvan"

work="$(mktemp -d)"
socket="kesta-order-$$"
cleanup() {
  tmux -L "$socket" kill-server >/dev/null 2>&1 || true
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket"
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/profiled" "$work/state" "$work/drive"
# The suite menu starts the kolvan beside it: here one that runs the real one
# under callgrind, which writes what ran up to the first poll (the first wait
# for a key) before the program waits.
cp "$build/vamel" "$work/profiled/vamel"
cat >"$work/profiled/kolvan" <<EOF
#!/bin/sh
exec valgrind --tool=callgrind --callgrind-out-file='$work/profile.%p' --dump-before=poll \
  --compress-strings=no --compress-pos=no --demangle=no '$kolvan' "\$@"
EOF
chmod +x "$work/profiled/kolvan"

# A pane of 80 x 25 running the suite menu of directory $1; its process is
# the pane's own (exec), which becomes kolvan at the hand-over.
start() {
  tmux -L "$socket" kill-server >/dev/null 2>&1 || true
  tmux -L "$socket" -f /dev/null new-session -d -s order -x 80 -y 25 -c "$work/drive" \
    "exec env XDG_STATE_HOME='$work/state' TERM=tmux-256color KESTA_SOUND=off '$1/vamel'"
}
screen() { tmux -L "$socket" capture-pane -p -t order 2>/dev/null || true; }
# Waits (at most a minute: callgrind is slow) until TEXT stands on the screen.
wait_for() {
  local i
  for i in $(seq 1 600); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  echo "start-order: timed out waiting for: $1" >&2
  screen >&2
  exit 1
}
# Waits until the pane's program has ended.
wait_ended() {
  local i
  for i in $(seq 1 600); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  echo "start-order: process $1 did not end" >&2
  exit 1
}
pane_pid() { tmux -L "$socket" display-message -p -t order '#{pane_pid}'; }
# The functions of kolvan's own code (its libraries linked in) in the part a
# profile wrote before the first wait, one a line. callgrind names the C
# start-up code "(below main)", and a function its symbols do not name by
# its address, which nm resolves.
functions_of() {
  awk -v object="$kolvan" '
    /^ob=/ { in_kolvan = (substr($0, 4) == object) }
    /^fn=/ && in_kolvan { name = substr($0, 4); sub(/'"'"'[0-9]+$/, "", name); print name }
  ' "$1" | sed 's/^(below main)$/_start/' | while read -r name; do
    if [[ "$name" == 0x* ]]; then
      awk -v at="$(printf '%016x' "$name")" '$1 == at && $2 ~ /^[tTwW]$/ { print $3; exit }' \
        "$work/symbols"
    else
      echo "$name"
    fi
  done | LC_ALL=C sort -u
}
# The single profile part of the run that started process $1.
profile_of() {
  local i
  for i in $(seq 1 600); do
    [ -s "$work/profile.$1.1" ] && { echo "$work/profile.$1.1"; return 0; }
    sleep 0.1
  done
  echo "start-order: no profile of process $1" >&2
  exit 1
}

nm --defined-only "$kolvan" >"$work/symbols"

# 1. To the main menu.
start "$work/profiled"
wait_for "Federal 1987 Tax Analysis"
pid="$(pane_pid)"
tmux -L "$socket" send-keys -t order 1
wait_for "FEDERAL 1987 TAX ANALYSIS MENU"
functions_of "$(profile_of "$pid")" >"$work/main-menu"
tmux -L "$socket" kill-server
wait_ended "$pid"

# 2. A copy left by a kolvan that was killed at the spreadsheet menu, taken
# again from the suite menu.
start "$build"
wait_for "Federal 1987 Tax Analysis"
pid="$(pane_pid)"
tmux -L "$socket" send-keys -t order 1
wait_for "FEDERAL 1987 TAX ANALYSIS MENU"
tmux -L "$socket" send-keys -t order 1
wait_for "TAX ANALYSIS & SPREADSHEET MENU"
for i in $(seq 1 100); do
  compgen -G "$work/state/kesta-federal/analysis-*" >/dev/null && break
  sleep 0.1
done
kill -KILL "$pid"
wait_ended "$pid"
start "$work/profiled"
wait_for "(R)  Resume"
pid="$(pane_pid)"
tmux -L "$socket" send-keys -t order R
wait_for "TAX ANALYSIS & SPREADSHEET MENU"
functions_of "$(profile_of "$pid")" >"$work/spreadsheet-menu"

# Only names the linked program has (a name of the dynamic libraries'
# stubs, or of a function folded away, would be passed over anyway).
awk '$2 ~ /^[tTwW]$/ { print $3 }' "$work/symbols" | LC_ALL=C sort -u >"$work/defined"
{
  echo "# kolvan's start path, for lld's --symbol-ordering-file: made by"
  echo "# scripts/start-order.sh from a start to the main menu, then what only a"
  echo "# start at the spreadsheet menu adds. Do not edit by hand."
  LC_ALL=C comm -12 "$work/main-menu" "$work/defined"
  LC_ALL=C comm -23 "$work/spreadsheet-menu" "$work/main-menu" | LC_ALL=C comm -12 - "$work/defined"
} >"$order"
echo "start-order: $(grep -vc '^#' "$order") functions written to $order"
