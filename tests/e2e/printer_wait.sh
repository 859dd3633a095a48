#!/usr/bin/env bash
# A print command that never reads its input (here `sleep`) is a printer fault
# at the quick tax that printed, not later: the agent sees the fault there,
# gets the quick-calc menu back, and leaves without a wait. One that reads
# every line but never ends does not hang the federal analysis either:
# leaving waits for its end only so long, then the agent sees the fault and
# gets the menu back; a SIGTERM during that wait, or at a menu while the
# command has the printer stream, ends the program at once, the terminal
# restored and the command gone. The faults that must come are awaited with
# the tests' short printer patience; the signals meet the real one.
set -euo pipefail
BIN="$(cd "$1" && pwd)"
source "$(dirname "$0")/lib/tmux.bash"

modes() { echo "stty -a | tr ' ;' '\n\n' | grep -xE -- '-?(icanon|echo|isig)' | tr '\n' ' '"; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# The suite menu with the printer stream going to the command PRINTER, and
# further settings SETTINGS; into the quick tax with a hardcopy, the taxable
# income typed.
start_quick_tax_printing_to() {
  local printer="$1" settings="${2:-}"
  e2e_start_raw "env TERM=tmux-256color KESTA_SOUND=off $settings 'KESTA_PRINTER=|$printer'\
 $BIN/vamel; echo \"[exit \$?]\"; echo \"[modes \$($(modes))]\"; sleep 30"
  e2e_wait "Federal 1987 Tax Analysis"
  e2e_type 1
  e2e_wait "FEDERAL 1987 TAX ANALYSIS MENU"
  e2e_type 2
  e2e_wait "FEDERAL TAXES OWED PRESS"
  local shell_pid
  shell_pid="$(tmux -L "$E2E_SOCKET" display-message -p -t e2e '#{pane_pid}')"
  KOLVAN="$(pgrep -P "$shell_pid" -x kolvan)"
  e2e_type 1
  e2e_wait "HARDCOPY (Y/N)?"
  e2e_type y; e2e_keys Enter
  e2e_wait "ENTER YOUR TAXABLE INCOME?"
  e2e_type 30000; e2e_keys Enter
}

# The command started for the printer stream, once it runs.
printer_command() {
  local pid="" i
  for i in $(seq 1 100); do
    pid="$(pgrep -P "$KOLVAN" | head -n 1)" && [ -n "$pid" ] && break
    sleep 0.05
  done
  echo "$pid"
}

# The program has no command running (killed and reaped).
expect_no_command() {
  if pgrep -P "$KOLVAN" >/dev/null; then
    echo "$1"
    E2E_FAILED=1
  fi
}

expect_gone() {
  if kill -0 "$1" 2>/dev/null; then
    echo "$2"
    E2E_FAILED=1
  fi
}

# The never-reading command: the fault stands over the quick tax as soon as
# its first line is not taken, before the filing status is asked.
TEST_PATIENCE="KESTA_TEST_PRINTER_PATIENCE_MS=200"
start_quick_tax_printing_to "sleep 100000" "$TEST_PATIENCE"
e2e_wait "CHECK FOR PRINTER FAULT"
e2e_expect_at 20 29 "CHECK FOR PRINTER FAULT"
e2e_expect_at 18 24 "ENTER YOUR TAXABLE INCOME?"
if e2e_screen | grep -qF "FILING STATUS"; then
  echo "the quick tax went on past the line the printer did not take"
  E2E_FAILED=1
fi
e2e_wait "FEDERAL TAXES OWED PRESS"
expect_no_command "the print command is still running after its fault"
# Nothing is left to wait for: "Finished" hands over at once.
e2e_type 3
e2e_wait "FEDERAL 1987 TAX ANALYSIS MENU"
sent="$(now_ms)"
e2e_type 4
e2e_wait "Federal 1987 Tax Analysis"
took=$(($(now_ms) - sent))
[ "$took" -lt 1000 ] || { echo "Finished took $took ms after the fault"; E2E_FAILED=1; }
e2e_type x
e2e_wait "[exit 0]"

# A command that takes every line and never ends (the quick tax prints all of
# it); leaving at the main menu's choice 4 closes the stream and waits for the
# command's end: bounded, then the fault, the quick-calc menu, and a way out.
TAKEN="$E2E_TMP/taken"
HOLDER="$BIN/kesta_block_catcher --take-and-hold $TAKEN"
start_taking_quick_tax() {
  rm -f "$TAKEN"
  start_quick_tax_printing_to "$HOLDER" "${1:-}"
  e2e_wait "FILING STATUS"
  e2e_type i; e2e_keys Enter
  e2e_wait "TAX BRACKET"
  e2e_type m
  e2e_wait "RETURN TO FEDERAL MENU"
  HOLDING="$(printer_command)"
}
start_and_leave_with_hardcopy() {
  start_taking_quick_tax "${1:-}"
  e2e_type 3
  e2e_wait "FEDERAL 1987 TAX ANALYSIS MENU"
  e2e_type 4
}

start_and_leave_with_hardcopy "$TEST_PATIENCE"
e2e_wait "CHECK FOR PRINTER FAULT"
e2e_wait "FEDERAL TAXES OWED PRESS"
[ -e "$TAKEN" ] || { echo "the command never saw the end of its input"; E2E_FAILED=1; }
expect_no_command "the print command is still running"
e2e_type 3
e2e_leave_from_main_menu

# A signal ends that wait at once, long before its bound of five seconds.
start_and_leave_with_hardcopy
for _ in $(seq 1 100); do
  [ -e "$TAKEN" ] && break
  sleep 0.05
done
[ -e "$TAKEN" ] || { echo "the program never closed the stream"; E2E_FAILED=1; }
sent="$(now_ms)"
kill -TERM "$KOLVAN"
e2e_wait "[exit 143]"
took=$(($(now_ms) - sent))
[ "$took" -lt 2000 ] || { echo "the signal took $took ms to end the program"; E2E_FAILED=1; }
e2e_wait "[modes isig icanon echo ]"
expect_gone "$HOLDING" "the print command outlived the program"

# A signal at a menu while the command still has the printer stream ends the
# program at once too: the command is killed, not given its time to finish.
start_taking_quick_tax
sent="$(now_ms)"
kill -TERM "$KOLVAN"
e2e_wait "[exit 143]"
took=$(($(now_ms) - sent))
[ "$took" -lt 2000 ] || { echo "the signal at the menu took $took ms to end the program"; E2E_FAILED=1; }
expect_gone "$HOLDING" "the print command outlived the program ended at the menu"
e2e_finish
