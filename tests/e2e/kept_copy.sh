#!/usr/bin/env bash
# The analysis in hand survives a hang-up, a SIGTERM and a SIGKILL: a copy
# kept in ~/.local/state/kesta-federal, which the next suite menu offers on
# row 23 and "R" brings back at the spreadsheet menu. An ordinary end leaves
# nothing there; the print round trip keeps one copy throughout; a copy that
# a running kolvan holds is not offered, and one that two suite menus offer
# is taken once; a copy removed from under kolvan is written again; a state
# directory that cannot be written is said on row 25 and the program goes on.
set -euo pipefail
BIN="$(cd "$1" && pwd)"
source "$(dirname "$0")/lib/tmux.bash"

# The suite menu with HOME at `$1` and the state directory at its default.
start_vamel() {
  e2e_start_raw "env -u XDG_STATE_HOME HOME='$1' TERM=tmux-256color KESTA_SOUND=off ${2:-} $BIN/vamel;\
 echo \"[exit \$?]\"; sleep 30"
}

# What the state directory of HOME `$1` holds but the lock files that say a
# copy is held, and those lock files.
copies() {
  find "$1/.local/state/kesta-federal" -mindepth 1 -maxdepth 1 ! -name 'held-*' -printf '%f\n' | sort
}
locks() { find "$1/.local/state/kesta-federal" -mindepth 1 -maxdepth 1 -name 'held-*' -printf '%f\n'; }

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
  # The copy taken goes with its lock file, and the program that ended took
  # its own.
  [ -z "$(locks "$HOME_DIR")" ] || { echo "$ending: lock files left: $(locks "$HOME_DIR")"; E2E_FAILED=1; }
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
# The hold went on to zinpo with the hand-over: the copy is not left.
[ -z "$(HOME="$HOME_DIR" env -u XDG_STATE_HOME "$BIN/kolvan" --kept)" ] ||
  { echo "while printing the copy is offered"; E2E_FAILED=1; }
print_locks="$(locks "$HOME_DIR")"
e2e_wait "TAX ANALYSIS & SPREADSHEET MENU"
[ "$(copies "$HOME_DIR")" = "$before" ] || { echo "handed back: [$(copies "$HOME_DIR")]"; E2E_FAILED=1; }
[ "$(locks "$HOME_DIR")" = "$print_locks" ] || { echo "handed back, locks: [$(locks "$HOME_DIR")]"; E2E_FAILED=1; }
[ -z "$(HOME="$HOME_DIR" env -u XDG_STATE_HOME "$BIN/kolvan" --kept)" ] ||
  { echo "handed back, the copy is offered"; E2E_FAILED=1; }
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

# A copy removed from under the program (by hand, or by a program of another
# machine that shares the home) is written again at the next wait, and at an
# ending signal.
HOME_DIR="$E2E_TMP/home-gone"
mkdir "$HOME_DIR"
state="$HOME_DIR/.local/state/kesta-federal"
start_vamel "$HOME_DIR"
e2e_open_spreadsheet_menu
wait_copy_holding "$HOME_DIR" '"ANY CLIENT"'
rm "$state"/analysis-*
e2e_type 7  # a key the menu ignores
wait_copy_holding "$HOME_DIR" '"ANY CLIENT"'
kolvan="$(pane_program)"
rm "$state"/analysis-*
kill -TERM "$kolvan"
e2e_wait "[exit 143]"
left="$(echo "$state"/analysis-"$kolvan"-*)"
[ -f "$left" ] || { echo "SIGTERM after the copy was removed left [$(copies "$HOME_DIR")]"; e2e_finish; }

# Two left copies: row 23 offers the newest and counts the other, to the end
# of the row.
other="$state/analysis-999999-5-another-machine"
cp -p "$left" "$other"
touch -d '2 hours ago' "$other"
when="$(date -r "$left" '+%m-%d-%Y %H:%M')"
start_vamel "$HOME_DIR"
e2e_wait "Federal 1987 Tax Analysis"
e2e_expect_at 23 1 "$(printf '%-80s' "$(printf '%24s' '')(R)  Resume ANY CLIENT from $when, 1 more")"
e2e_type x
e2e_wait "[exit 0]"

# Going on with a copy whose own first write fails (past the file-size limit
# here, as on a full disk) leaves the copy it was started with, and only it:
# no lock file stays, and the end says only what ended it.
before="$(md5sum <"$other")"
e2e_start_raw "ulimit -f 1; env -u XDG_STATE_HOME HOME='$HOME_DIR' TERM=tmux-256color KESTA_SOUND=off\
 $BIN/kolvan '$other' 2>'$E2E_TMP/err'; echo \"[exit \$?]\"; sleep 30"
e2e_wait "TAX ANALYSIS & SPREADSHEET MENU"
e2e_expect_at 25 1 "THE STATE DIRECTORY CANNOT BE WRITTEN: NO COPY OF THE ANALYSIS IS KEPT"
[ "$(md5sum <"$other")" = "$before" ] || { echo "the copy taken is gone or changed"; E2E_FAILED=1; }
e2e_type 6
e2e_wait "FEDERAL 1987 TAX ANALYSIS MENU"
# Under that limit not even the suite menu's block file can be written.
e2e_type 4
e2e_wait "[exit 1]"
[ "$(cat "$E2E_TMP/err")" = "kolvan: cannot start vamel (error code 57)" ] ||
  { echo "at the end kolvan said: [$(cat "$E2E_TMP/err")]"; E2E_FAILED=1; }
[ "$(md5sum <"$other" 2>/dev/null)" = "$before" ] ||
  { echo "the copy taken is gone after the end"; E2E_FAILED=1; }
[ "$(copies "$HOME_DIR" | wc -l)" = 2 ] || { echo "copies after: [$(copies "$HOME_DIR")]"; E2E_FAILED=1; }
[ -z "$(locks "$HOME_DIR")" ] || { echo "lock files after: [$(locks "$HOME_DIR")]"; E2E_FAILED=1; }
rm "$other"

# Two suite menus offer the same copy: the first R goes on with it, the
# second says that it has been resumed elsewhere and stays at its menu.
start_vamel "$HOME_DIR"
e2e_wait "Federal 1987 Tax Analysis"
first="$E2E_SOCKET"
E2E_SOCKET="$E2E_BASE-0"  # so that the next start leaves the first server running
start_vamel "$HOME_DIR"
e2e_wait "Federal 1987 Tax Analysis"
second="$E2E_SOCKET"
E2E_SOCKET="$first"
e2e_type r
e2e_wait "TAX ANALYSIS & SPREADSHEET MENU"
E2E_SOCKET="$second"
e2e_type r
e2e_wait "that analysis has been resumed elsewhere"
e2e_expect_at 25 1 "that analysis has been resumed elsewhere"
e2e_expect_at 23 1 "$(printf '%80s' '')"
e2e_expect_at 5 28 "K E S T A   T A X   M E N U"
e2e_type x
e2e_wait "[exit 0]"
E2E_SOCKET="$first"
e2e_leave_from_spreadsheet_menu
wait_copies "$HOME_DIR" ""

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
