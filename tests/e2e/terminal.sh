#!/usr/bin/env bash
# The real terminal: one that cannot place the cursor is refused before
# anything is drawn; a window smaller than 80 x 25 gets a request for a larger
# one and the screen comes back on resize; function keys arrive through
# terminfo; every way out (a signal, a hang-up, a signal the program has no
# use for) gives the terminal back in its ordinary mode, off the alternate
# screen and out of keypad mode; stopped and continued under a shell's job
# control, the program takes the terminal back, draws the whole screen again
# and sees a resize made while it was stopped.
set -euo pipefail
BIN="$(cd "$1" && pwd)"
source "$(dirname "$0")/lib/tmux.bash"

modes() { echo "stty -a | tr ' ;' '\n\n' | grep -xE -- '-?(icanon|echo|isig)' | tr '\n' ' '"; }
# The alternate screen, the cursor keys' and the keypad's application modes.
screen_flags() {
  tmux -L "$E2E_SOCKET" display-message -p -t e2e \
    '#{alternate_on} #{keypad_cursor_flag} #{keypad_flag}'
}

run_until_signal() {
  local signal="$1" want="$2"
  e2e_start_raw \
    "env TERM=tmux-256color $BIN/vamel; echo \"[exit \$?]\"; echo \"[modes \$($(modes))]\"; sleep 30"
  e2e_wait "Federal 1987 Tax Analysis"
  e2e_type 1
  e2e_wait "FEDERAL 1987 TAX ANALYSIS MENU"
  local shell_pid kolvan_pid
  shell_pid="$(tmux -L "$E2E_SOCKET" display-message -p -t e2e '#{pane_pid}')"
  kolvan_pid="$(pgrep -P "$shell_pid" -x kolvan)"
  kill "-$signal" "$kolvan_pid"
  e2e_wait "[exit $want]"
  e2e_wait "[modes isig icanon echo ]"
  [ "$(screen_flags)" = "0 0 0" ] ||
    { echo "after SIG$signal: alternate screen, keypad modes: $(screen_flags)"; E2E_FAILED=1; }
}

# A dumb terminal, an unknown one and none at all: the same message and status,
# nothing drawn, the terminal modes as they were.
refused() {
  local program="$1" term="$2" shown="$3" block=""
  [ "$program" = kolvan ] && block="$("$BIN/kesta_block_catcher" --make-block "$E2E_TMP/made.block")"
  e2e_start_raw "env $term $BIN/$program $block; echo \"[exit \$?]\"; echo \"[modes \$($(modes))]\"; sleep 30"
  e2e_wait "[modes isig icanon echo ]"
  local screen
  screen="$(tmux -L "$E2E_SOCKET" capture-pane -t e2e -p -J | grep -v '^$')"
  local want="$program: this terminal cannot show the screen ($shown); a terminal that can place the cursor is needed, such as xterm or tmux"
  # The analysis kolvan was handed stays in its file for a start that can show it.
  [ -n "$block" ] && want="$want
kolvan: the analysis is left as it was in
  $block
To go on with it in a terminal that can show the screen, run:
  $(cd "$BIN" && pwd -P)/kolvan $block"
  want="$want
[exit 1]
[modes isig icanon echo ]"
  if [ "$screen" != "$want" ]; then
    echo "$program under $term: expected"; echo "$want"; echo "got"; echo "$screen"
    E2E_FAILED=1
  fi
  if [ -n "$block" ] && [ ! -f "$block" ]; then
    echo "$program under $term: the block file it was given is gone"
    E2E_FAILED=1
  fi
}
refused kolvan TERM=dumb TERM=dumb
refused kolvan TERM=unknown TERM=unknown
refused kolvan TERM=no-such-terminal TERM=no-such-terminal
refused vamel TERM=dumb TERM=dumb
refused vamel "-u TERM" "TERM is not set"

run_until_signal TERM 143
run_until_signal HUP 129
run_until_signal INT 130
run_until_signal USR1 138
run_until_signal ALRM 142

# Resizing: too small, then large again.
e2e_start "$BIN/vamel"
e2e_wait "Federal 1987 Tax Analysis"
e2e_type 1
e2e_wait "FEDERAL 1987 TAX ANALYSIS MENU"
tmux -L "$E2E_SOCKET" resize-window -t e2e -x 60 -y 20
e2e_wait "Ctrl-C ends the program."
e2e_expect_at 1 1 "This window has 60 columns and 20 rows."
e2e_expect_at 2 1 "Please make it at least 80 columns by 25 rows."
e2e_type 2  # ignored while the window is too small
tmux -L "$E2E_SOCKET" resize-window -t e2e -x 80 -y 25
e2e_wait "FEDERAL 1987 TAX ANALYSIS MENU"
e2e_expect_at 25 1 "Caps Lock must remain on"
if e2e_screen | grep -q "FEDERAL TAXES OWED"; then
  echo "a key typed into the small window was taken"
  E2E_FAILED=1
fi
# An unarmed function key (F5) and arrows are no answers: the menu stays.
e2e_keys F5 Up Enter
e2e_type 9
sleep 0.2
e2e_expect_at 7 21 "FEDERAL 1987 TAX ANALYSIS MENU"
e2e_type 2
e2e_wait "FEDERAL TAXES OWED PRESS"

# Stopped and continued under an interactive shell: meanwhile the shell has the
# terminal in its own modes and writes on the screen; at fg the program's
# modes are back and the whole screen is drawn again.
pane_modes() { stty -a -F "$1" | tr ' ;' '\n\n' | grep -xE -- '-?(icanon|echo|isig)' | tr '\n' ' '; }
e2e_start_raw "env -i PATH='$PATH' HOME='$E2E_TMP' HISTFILE= TERM=tmux-256color PS1='\$ ' \
  bash --norc --noprofile -i"
e2e_wait '$'
e2e_type "$BIN/vamel"
e2e_keys Enter
e2e_wait "Federal 1987 Tax Analysis"
e2e_type 1
e2e_wait "FEDERAL 1987 TAX ANALYSIS MENU"
tty="$(tmux -L "$E2E_SOCKET" display-message -p -t e2e '#{pane_tty}')"
shell_pid="$(tmux -L "$E2E_SOCKET" display-message -p -t e2e '#{pane_pid}')"
kolvan_pid="$(pgrep -P "$shell_pid" -x kolvan)"
kill -STOP "$kolvan_pid"
e2e_wait "Stopped"
e2e_type fg
e2e_keys Enter
e2e_wait_gone "Stopped"
[ "$(pane_modes "$tty")" = "-isig -icanon -echo " ] ||
  { echo "modes after fg: $(pane_modes "$tty")"; E2E_FAILED=1; }
[ "$(screen_flags)" = "1 1 1" ] ||
  { echo "alternate screen, keypad modes after fg: $(screen_flags)"; E2E_FAILED=1; }
e2e_expect_at 7 21 "FEDERAL 1987 TAX ANALYSIS MENU"
e2e_expect_at 25 1 "Caps Lock must remain on"

# Stopped from the keyboard's signal, resized meanwhile (the resize reaches the
# shell, not the stopped program): at fg the window is found too small.
kill -TSTP "$kolvan_pid"
e2e_wait "Stopped"
tmux -L "$E2E_SOCKET" resize-window -t e2e -x 70 -y 22
e2e_type fg
e2e_keys Enter
e2e_wait "This window has 70 columns and 22 rows."
e2e_type 2  # ignored while the window is too small
tmux -L "$E2E_SOCKET" resize-window -t e2e -x 80 -y 25
e2e_wait "FEDERAL 1987 TAX ANALYSIS MENU"
e2e_type 3  # taken at once: the terminal is raw again
e2e_wait "SPECIFY DRIVE TO LIST"
if e2e_screen | grep -q "FEDERAL TAXES OWED"; then
  echo "a key typed into the small window was taken"
  E2E_FAILED=1
fi

# Ended after it was stopped and continued, the program still leaves the
# alternate screen for good: the shell's lines stand on its ordinary screen.
kill -TERM "$kolvan_pid"
e2e_wait_gone "SPECIFY DRIVE TO LIST"
e2e_type 'echo "[exit $?]"'
e2e_keys Enter
e2e_wait "[exit 143]"
[ "$(screen_flags)" = "0 0 0" ] ||
  { echo "after a stop, fg and SIGTERM: alternate screen, keypad modes: $(screen_flags)"; E2E_FAILED=1; }
e2e_finish
