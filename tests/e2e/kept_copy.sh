#!/usr/bin/env bash
# The analysis in hand survives a hang-up, a SIGTERM and a SIGKILL: a copy
# kept in ~/.local/state/kesta-federal, which the next suite menu offers on
# row 23 and "R" brings back at the spreadsheet menu. An ordinary end leaves
# nothing there; the print round trip keeps one copy throughout; a copy that
# a running kolvan holds is not offered; a state directory that cannot be
# written is said on row 25 and the program goes on.
set -euo pipefail
BIN="$(cd "$1" && pwd)"
source "$(dirname "$0")/lib/tmux.bash"

# The suite menu with HOME at `$1` and the state directory at its default.
start_vamel() {
  e2e_start_raw "env -u XDG_STATE_HOME HOME='$1' TERM=tmux-256color KESTA_SOUND=off ${2:-} $BIN/vamel;\
 echo \"[exit \$?]\"; sleep 30"
}

copies() { find "$1/.local/state/kesta-federal" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort; }

# Waits (at most 10 seconds) until the copies of HOME `$1` are `$2`.
wait_copies() {
  local i
  for i in $(seq 1 200); do
    [ "$(copies "$1" | tr '\n' ' ')" = "$2" ] && return 0
    sleep 0.05
  done
  echo "copies: [$(copies "$1" | tr '\n' ' ')], expected [$2]"
  E2E_FAILED=1
}

# Waits until the one copy of HOME `$1` holds TEXT `$2`.
wait_copy_holding() {
  local i
  for i in $(seq 1 200); do
    grep -qF -- "$2" "$1"/.local/state/kesta-federal/analysis-* 2>/dev/null && return 0
    sleep 0.05
  done
  echo "no copy holding $2"
  E2E_FAILED=1
}

# The program in the pane: the pane's shell starts the suite menu, which
# becomes kolvan.
pane_program() {
  ps -o pid= --ppid "$(tmux -L "$E2E_SOCKET" display-message -p -t e2e '#{pane_pid}')" | tr -d ' '
}

# Client name and filing status on screen 1, then on screen 2 the client's
# salary taken and a spouse's salary half typed.
type_part_of_a_return() {
  e2e_open_spreadsheet_menu
  e2e_type 1
  e2e_wait "(E)DIT PAGE"
  e2e_type e
  e2e_keys Enter
  e2e_type "$1"; e2e_keys Enter
  e2e_keys Enter; e2e_keys Enter
  wait_copy_holding "$HOME_DIR" "\"$1\""
  e2e_type n
  e2e_wait "DATA ENTRY SCREEN 2"
  e2e_type e
  e2e_type 42000; e2e_keys Enter
  e2e_wait_at 5 60 "42,000.00"
  e2e_type 185
}

for ending in hangup TERM KILL; do
  HOME_DIR="$E2E_TMP/home-$ending"
  mkdir "$HOME_DIR"
  name="CLIENT ${ending^^}"
  start_vamel "$HOME_DIR"
  type_part_of_a_return "$name"
  kolvan="$(pane_program)"
  [ "$(cat "/proc/$kolvan/comm")" = kolvan ] || { echo "not kolvan: $kolvan"; e2e_finish; }
  case "$ending" in
    hangup) tmux -L "$E2E_SOCKET" kill-server ;;
    *) kill "-$ending" "$kolvan" ;;
  esac
  for i in $(seq 1 200); do kill -0 "$kolvan" 2>/dev/null || break; sleep 0.05; done
  state="$HOME_DIR/.local/state/kesta-federal"
  copy="$(copies "$HOME_DIR")"
  [[ "$copy" == analysis-"$kolvan"-* ]] || { echo "$ending: copies [$copy]"; e2e_finish; }
  [ "$(stat -c '%a' "$state") $(stat -c '%a' "$state/$copy")" = "700 600" ] ||
    { echo "$ending: the copy is not private"; E2E_FAILED=1; }
  # Ended at once, the program kept what was typed on the page it was on.
  if [ "$ending" != KILL ] && ! grep -qF '"42000"' "$state/$copy"; then
    echo "$ending: the salary taken on screen 2 was not kept"; E2E_FAILED=1
  fi
  when="$(date -r "$state/$copy" '+%m-%d-%Y %H:%M')"
  kept="$(HOME="$HOME_DIR" env -u XDG_STATE_HOME "$BIN/kolvan" --kept)"
  [ "$kept" = "$state/$copy  $name  $when  $BIN/kolvan $state/$copy" ] ||
    { echo "$ending: --kept says [$kept]"; E2E_FAILED=1; }

  start_vamel "$HOME_DIR"
  e2e_wait "Federal 1987 Tax Analysis"
  e2e_expect_at 23 25 "(R)  Resume $name from $when"
  e2e_type r
  e2e_wait "TAX ANALYSIS & SPREADSHEET MENU"
  # Its own copy takes the place of the one it went on with.
  for i in $(seq 1 200); do
    [[ "$(copies "$HOME_DIR" | tr '\n' ' ')" == "analysis-$(pane_program)-"*" " ]] && break
    sleep 0.05
  done
  [[ "$(copies "$HOME_DIR" | tr '\n' ' ')" == "analysis-$(pane_program)-"*" " ]] ||
    { echo "$ending: after R the copies are [$(copies "$HOME_DIR")]"; E2E_FAILED=1; }
  e2e_type 1
  e2e_wait "(E)DIT PAGE"
  e2e_expect_at 9 40 "$name"
  if [ "$ending" != KILL ]; then
    e2e_type n
    e2e_wait "DATA ENTRY SCREEN 2"
    e2e_expect_at 5 60 "42,000.00"
  fi
  e2e_keys F1
  e2e_wait "TAX ANALYSIS & SPREADSHEET MENU"
  e2e_type 6
  e2e_leave_from_main_menu
  wait_copies "$HOME_DIR" ""
done

# From the spreadsheet menu through the print step to the hand-over to zinpo,
# until the printer command has begun to take the analysis.
print_from_spreadsheet_menu() {
  e2e_type 3
  e2e_wait "turn printer on"
  for i in 1 2 3 4 5 6; do e2e_keys Enter; done
  e2e_wait "(C)ONTINUE  (E)DIT NOTES"
  e2e_type c
  for i in $(seq 1 200); do [ -e "$E2E_TMP/printer.printing" ] && break; sleep 0.05; done
}

# The print round trip: kolvan, the zinpo it hands to and the kolvan that one
# starts again hold one copy, the same, all the way; Finished removes it.
HOME_DIR="$E2E_TMP/home-print"
mkdir "$HOME_DIR"
printf '#!/bin/sh\ncat >"$0.out"\n: >"$0.printing"\nsleep 1\n' >"$E2E_TMP/printer"
chmod +x "$E2E_TMP/printer"
start_vamel "$HOME_DIR" "'KESTA_PRINTER=|$E2E_TMP/printer'"
e2e_open_spreadsheet_menu
wait_copy_holding "$HOME_DIR" '"ANY CLIENT"'
before="$(copies "$HOME_DIR")"
print_from_spreadsheet_menu
[ -e "$E2E_TMP/printer.printing" ] || { echo "nothing was printed"; e2e_finish; }
[ "$(copies "$HOME_DIR")" = "$before" ] || { echo "while printing: [$(copies "$HOME_DIR")]"; E2E_FAILED=1; }
e2e_wait "TAX ANALYSIS & SPREADSHEET MENU"
[ "$(copies "$HOME_DIR")" = "$before" ] || { echo "handed back: [$(copies "$HOME_DIR")]"; E2E_FAILED=1; }
e2e_type 6
e2e_wait "FEDERAL 1987 TAX ANALYSIS MENU"
wait_copies "$HOME_DIR" ""
e2e_leave_from_main_menu
wait_copies "$HOME_DIR" ""

# A hang-up right at the menu that the report program's hand back drew: the
# kolvan started again writes its copy only once the menu stands, and lets the
# block file go only after it, so the analysis stands on the disk all along.
HOME_DIR="$E2E_TMP/home-hangup-at-start"
mkdir "$HOME_DIR"
rm -f "$E2E_TMP/printer.printing"
start_vamel "$HOME_DIR" "'KESTA_PRINTER=|$E2E_TMP/printer'"
e2e_open_spreadsheet_menu
wait_copy_holding "$HOME_DIR" '"ANY CLIENT"'
print_from_spreadsheet_menu
kolvan="$(pane_program)"
for i in $(seq 1 400); do
  [ "$(cat "/proc/$kolvan/comm" 2>/dev/null)" = kolvan ] &&
    e2e_screen | grep -qF "TAX ANALYSIS & SPREADSHEET MENU" && break
  sleep 0.01
done
tmux -L "$E2E_SOCKET" kill-server
for i in $(seq 1 200); do kill -0 "$kolvan" 2>/dev/null || break; sleep 0.05; done
copy="$(copies "$HOME_DIR")"
[[ "$copy" == analysis-"$kolvan"-* ]] || { echo "hang-up at the start: copies [$copy]"; E2E_FAILED=1; }
grep -qF '"ANY CLIENT"' "$HOME_DIR/.local/state/kesta-federal/$copy" ||
  { echo "hang-up at the start: the copy does not hold the analysis"; E2E_FAILED=1; }

# A copy that a running kolvan holds is neither offered nor taken.
HOME_DIR="$E2E_TMP/home-held"
mkdir "$HOME_DIR"
start_vamel "$HOME_DIR"
e2e_open_spreadsheet_menu
wait_copy_holding "$HOME_DIR" '"ANY CLIENT"'
held="$E2E_SOCKET"
E2E_SOCKET="$E2E_BASE-0"  # so that the next start leaves the first server running
start_vamel "$HOME_DIR"
e2e_wait "Federal 1987 Tax Analysis"
e2e_expect_at 23 1 "$(printf '%80s' '')"
copy="$HOME_DIR/.local/state/kesta-federal/$(copies "$HOME_DIR")"
[ -z "$(HOME="$HOME_DIR" env -u XDG_STATE_HOME "$BIN/kolvan" --kept)" ] ||
  { echo "--kept lists a held copy"; E2E_FAILED=1; }
status=0
HOME="$HOME_DIR" env -u XDG_STATE_HOME "$BIN/kolvan" "$copy" 2>"$E2E_TMP/err" || status=$?
[ "$status $(cat "$E2E_TMP/err")" = "1 kolvan: cannot read the block file $copy (held by a running program)" ] ||
  { echo "a held copy taken: $status $(cat "$E2E_TMP/err")"; E2E_FAILED=1; }
[ -f "$copy" ] || { echo "the held copy is gone"; E2E_FAILED=1; }
e2e_type x
e2e_wait "[exit 0]"
E2E_SOCKET="$held"
e2e_leave_from_spreadsheet_menu

# A state directory that cannot be written: said once, on row 25, and the
# analysis goes on.
: >"$E2E_TMP/plain"
e2e_start "XDG_STATE_HOME=$E2E_TMP/plain/state KESTA_SOUND=off $BIN/vamel"
e2e_open_spreadsheet_menu
e2e_expect_at 25 1 "THE STATE DIRECTORY CANNOT BE WRITTEN: NO COPY OF THE ANALYSIS IS KEPT"
e2e_type 2
e2e_wait "(P)RINT ANALYSIS"
e2e_type m
e2e_wait "TAX ANALYSIS & SPREADSHEET MENU"
e2e_expect_at 25 1 "$(printf '%80s' '')"
e2e_leave_from_spreadsheet_menu
e2e_finish
