#!/usr/bin/env bash
# A print command that never reads its input (here `sleep`) does not hang the
# federal analysis: leaving it waits for the command's end only so long, then
# the agent sees the printer fault and gets the menu back; a SIGTERM during
# that wait ends the program at once, the terminal restored and the command
# gone.
set -euo pipefail
BIN="$(cd "$1" && pwd)"
source "$(dirname "$0")/lib/tmux.bash"

modes() { echo "stty -a | tr ' ;' '\n\n' | grep -xE -- '-?(icanon|echo|isig)' | tr '\n' ' '"; }

# From the suite menu a quick tax with a hardcopy to the command: back at the
# quick-calc menu with the command still taking the printer stream.
start_with_hardcopy() {
  e2e_start_raw "env TERM=tmux-256color KESTA_SOUND=off 'KESTA_PRINTER=|sleep 100000' $BIN/vamel;\
 echo \"[exit \$?]\"; echo \"[modes \$($(modes))]\"; sleep 30"
  e2e_wait "Federal 1987 Tax Analysis"
  e2e_type 1
  e2e_wait "FEDERAL 1987 TAX ANALYSIS MENU"
  e2e_type 2
  e2e_wait "FEDERAL TAXES OWED PRESS"
  e2e_type 1
  e2e_wait "HARDCOPY (Y/N)?"
  e2e_type y; e2e_keys Enter
  e2e_wait "ENTER YOUR TAXABLE INCOME?"
  e2e_type 30000; e2e_keys Enter
  e2e_wait "FILING STATUS"
  e2e_type i; e2e_keys Enter
  e2e_wait "TAX BRACKET"
  e2e_type m
  e2e_wait "RETURN TO FEDERAL MENU"
  local shell_pid
  shell_pid="$(tmux -L "$E2E_SOCKET" display-message -p -t e2e '#{pane_pid}')"
  KOLVAN="$(pgrep -P "$shell_pid" -x kolvan)"
  SLEEPER="$(pgrep -P "$KOLVAN" -x sleep)"
}

# Then back to the main menu and its choice 4: the printer stream is closed
# there, and the program waits for the command's end.
start_and_leave_with_hardcopy() {
  start_with_hardcopy
  e2e_type 3
  e2e_wait "FEDERAL 1987 TAX ANALYSIS MENU"
  e2e_type 4
}

# How many ends of the command's input pipe the program holds open for
# writing: 1 while it prints, 0 once it has closed the stream and waits.
writers_on_pipe() {
  local pipe fd flags n=0
  pipe="$(readlink "/proc/$SLEEPER/fd/0")"
  for fd in /proc/"$KOLVAN"/fd/*; do
    [ "$(readlink "$fd" 2>/dev/null)" = "$pipe" ] || continue
    flags="$(awk '/^flags:/ { print $2 }' "/proc/$KOLVAN/fdinfo/${fd##*/}" 2>/dev/null)"
    [ -n "$flags" ] && (((8#$flags & 3) == 1)) && n=$((n + 1))
  done
  echo "$n"
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# The wait is bounded: the fault, the quick-calc menu, and a way out.
start_and_leave_with_hardcopy
e2e_wait "CHECK FOR PRINTER FAULT"
e2e_wait "FEDERAL TAXES OWED PRESS"
if kill -0 "$SLEEPER" 2>/dev/null; then
  echo "the print command is still running"
  E2E_FAILED=1
fi
e2e_type 3
e2e_leave_from_main_menu

# A signal ends the wait at once, long before its bound of five seconds.
start_and_leave_with_hardcopy
for _ in $(seq 1 100); do
  [ "$(writers_on_pipe)" = 0 ] && break
  sleep 0.05
done
[ "$(writers_on_pipe)" = 0 ] || { echo "the program never waited for the command"; E2E_FAILED=1; }
sent="$(now_ms)"
kill -TERM "$KOLVAN"
e2e_wait "[exit 143]"
took=$(($(now_ms) - sent))
[ "$took" -lt 2000 ] || { echo "the signal took $took ms to end the program"; E2E_FAILED=1; }
e2e_wait "[modes isig icanon echo ]"
if kill -0 "$SLEEPER" 2>/dev/null; then
  echo "the print command outlived the program"
  E2E_FAILED=1
fi
# A signal at a menu while the command still has the printer stream ends the
# program at once too: the command is killed, not given its time to finish.
start_with_hardcopy
sent="$(now_ms)"
kill -TERM "$KOLVAN"
e2e_wait "[exit 143]"
took=$(($(now_ms) - sent))
[ "$took" -lt 2000 ] || { echo "the signal at the menu took $took ms to end the program"; E2E_FAILED=1; }
if kill -0 "$SLEEPER" 2>/dev/null; then
  echo "the print command outlived the program ended at the menu"
  E2E_FAILED=1
fi
e2e_finish
