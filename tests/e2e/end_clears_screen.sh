#!/usr/bin/env bash
# On a terminal without an alternate screen (a VT100, the Linux console) the
# programs clear the screen when they give it back, as leaving the alternate
# screen hides it elsewhere: after every way out the pane holds only what the
# shell wrote afterwards, from the top row. The ways out: the suite menu's
# ordinary end, the same after the hand-over from the analysis, a signal to
# either program, and the analysis ending because the suite menu cannot be
# started.
set -euo pipefail
BIN="$(cd "$1" && pwd)"
source "$(dirname "$0")/lib/tmux.bash"

# Everything on the pane but its blank rows.
written() { e2e_screen | grep -v '^ *$' || true; }

expect_only() {
  local what="$1" want="$2" got
  got="$(written)"
  if [ "$got" != "$want" ]; then
    echo "$what: expected the pane to hold only"; echo "$want"; echo "got"; e2e_screen
    E2E_FAILED=1
  fi
  e2e_expect_at 1 1 "$(head -n 1 <<<"$want")"
}

# The pane's written lines, joined where it wrapped them, one for each
# pattern (an extended regular expression for the whole line).
expect_lines() {
  local what="$1" got i=0 line
  shift
  got="$(tmux -L "$E2E_SOCKET" capture-pane -t e2e -p -J | grep -v '^ *$' || true)"
  local lines=()
  mapfile -t lines <<<"$got"
  if [ "${#lines[@]}" -ne "$#" ]; then
    echo "$what: expected $# lines, got"; e2e_screen; E2E_FAILED=1; return
  fi
  for line in "${lines[@]}"; do
    i=$((i + 1))
    if ! grep -qxE -- "${!i}" <<<"$line"; then
      echo "$what: line $i [$line] is not [${!i}]"; E2E_FAILED=1
    fi
  done
}

start() {
  e2e_start_raw "env TERM=$1 $2; echo \"[exit \$?]\"; sleep 30"
}

pid_of() {
  local shell_pid
  shell_pid="$(tmux -L "$E2E_SOCKET" display-message -p -t e2e '#{pane_pid}')"
  pgrep -P "$shell_pid" -x "$1"
}

# The analysis alone, with no suite menu beside it or on PATH; the report
# program elsewhere, with no analysis beside it or on PATH.
mkdir "$E2E_TMP/alone" "$E2E_TMP/report" "$E2E_TMP/tmp"
cp "$BIN/kolvan" "$E2E_TMP/alone/kolvan"
cp "$BIN/zinpo" "$E2E_TMP/report/zinpo"

for term in vt100 linux; do
  start "$term" "$BIN/vamel"
  e2e_wait "Federal 1987 Tax Analysis"
  e2e_type x
  e2e_wait "[exit 0]"
  expect_only "TERM=$term, the suite menu's key" "[exit 0]"

  start "$term" "$BIN/vamel"
  e2e_open_spreadsheet_menu
  e2e_type 6
  e2e_leave_from_main_menu
  expect_only "TERM=$term, back from the analysis" "[exit 0]"

  start "$term" "$BIN/vamel"
  e2e_wait "Federal 1987 Tax Analysis"
  kill -TERM "$(pid_of vamel)"
  e2e_wait "[exit 143]"
  expect_only "TERM=$term, SIGTERM at the suite menu" "[exit 143]"

  start "$term" "$BIN/vamel"
  e2e_wait "Federal 1987 Tax Analysis"
  e2e_type 1
  e2e_wait "FEDERAL 1987 TAX ANALYSIS MENU"
  kill -HUP "$(pid_of kolvan)"
  e2e_wait "[exit 129]"
  expect_only "TERM=$term, SIGHUP in the analysis" "[exit 129]"

  block="$("$BIN/kesta_block_catcher" --make-block "$E2E_TMP/made.block")"
  start "$term" "env PATH=/usr/bin:/bin $E2E_TMP/alone/kolvan $block"
  e2e_wait "TAX ANALYSIS & SPREADSHEET MENU"
  e2e_type 6
  e2e_wait "FEDERAL 1987 TAX ANALYSIS MENU"
  e2e_type 4
  e2e_wait "[exit 1]"
  expect_only "TERM=$term, the suite menu missing" \
    "kolvan: cannot start vamel (no executable vamel beside kolvan or on PATH)
[exit 1]"

  block="$("$BIN/kesta_block_catcher" --make-block "$E2E_TMP/made.block")"
  start "$term" "env PATH=$E2E_TMP/report:/usr/bin:/bin TMPDIR=$E2E_TMP/tmp \
    KESTA_PRINTER=$E2E_TMP/printer.txt $E2E_TMP/alone/kolvan $block"
  e2e_wait "TAX ANALYSIS & SPREADSHEET MENU"
  e2e_type 3
  e2e_wait "turn printer on"
  for _ in 1 2 3 4 5 6; do e2e_keys Enter; done
  e2e_wait "(C)ONTINUE  (E)DIT NOTES"
  e2e_type c
  e2e_wait "[exit 1]"
  # Its three lines (joined where the pane wrapped them) and nothing before.
  expect_lines "TERM=$term, the analysis not started again" \
    "zinpo: cannot start kolvan \(no executable kolvan beside zinpo or on PATH\)" \
    "zinpo: the analysis is kept in $E2E_TMP/tmp/kesta-[^/]+/block" \
    "zinpo: to go on with it, run: .*/kolvan $E2E_TMP/tmp/kesta-[^/]+/block" \
    "\[exit 1\]"
done

# Where the alternate screen hides the program's screen, what the shell wrote
# before it stays: nothing is cleared on top.
e2e_start_raw "echo 'written before'; env TERM=tmux-256color $BIN/vamel; echo \"[exit \$?]\"; sleep 30"
e2e_wait "Federal 1987 Tax Analysis"
e2e_type x
e2e_wait "[exit 0]"
expect_only "TERM=tmux-256color, the suite menu's key" "written before
[exit 0]"
e2e_finish
