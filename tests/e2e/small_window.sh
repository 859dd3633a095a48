#!/usr/bin/env bash
# A window of 80 x 24 (the most common default) has a way out: the request
# for a larger window shows both sizes and that Ctrl-C ends the program; Ctrl-C
# there gives the terminal back, keeps the analysis in a private block file
# and says how to go on with it; that command brings the analysis back.
set -euo pipefail
BIN="$(cd "$1" && pwd)"
source "$(dirname "$0")/lib/tmux.bash"

modes() { echo "stty -a | tr ' ;' '\n\n' | grep -xE -- '-?(icanon|echo|isig)' | tr '\n' ' '"; }

mkdir "$E2E_TMP/tmp"
e2e_start_raw "env TERM=tmux-256color TMPDIR=$E2E_TMP/tmp $BIN/vamel; echo \"[exit \$?]\"; echo \"[modes \$($(modes))]\"; sleep 30"
e2e_open_spreadsheet_menu
e2e_type 1
e2e_wait "(E)DIT PAGE"
e2e_type e
e2e_keys Enter
e2e_type "smith"
e2e_keys Enter
# The name is taken once the cursor stands in the filing status field.
for i in $(seq 1 200); do
  [ "$(tmux -L "$E2E_SOCKET" display-message -p -t e2e '#{cursor_y}')" = 9 ] && break
  sleep 0.05
done
e2e_expect_at 9 40 "SMITH"

tmux -L "$E2E_SOCKET" resize-window -t e2e -x 80 -y 24
e2e_wait "Ctrl-C ends the program."
e2e_expect_at 1 1 "This window has 80 columns and 24 rows."
e2e_expect_at 2 1 "Please make it at least 80 columns by 25 rows."
e2e_type "i"  # ignored while the window is too small
e2e_keys C-c
e2e_wait "[modes isig icanon echo ]"
e2e_wait "[exit 1]"

screen="$(tmux -L "$E2E_SOCKET" capture-pane -t e2e -p -J)"
block="$(echo "$screen" | grep -o "$E2E_TMP/tmp/kesta-[^ /]*/block" | head -1)"
command="$(echo "$screen" | grep -A1 -x "To go on with it in a window of at least 80 x 25, run:" | tail -1)"
echo "$screen" | grep -qx "kolvan: ended at the request for a larger window; the analysis is kept in" ||
  { echo "no word of the kept analysis"; E2E_FAILED=1; }
[ "$command" = "  $BIN/kolvan $block" ] || { echo "command to go on: [$command]"; E2E_FAILED=1; }
[ -f "$block" ] || { echo "no block file kept"; e2e_finish; }
[ "$(stat -c '%a %U' "$(dirname "$block")")" = "700 $(id -un)" ] || { echo "block directory not private"; E2E_FAILED=1; }
[ "$(stat -c '%a %U' "$block")" = "600 $(id -un)" ] || { echo "block file not private"; E2E_FAILED=1; }

# The command as printed, in a window of 80 x 25: back at the spreadsheet menu
# with the analysis as it was.
e2e_start "$command"
e2e_wait "TAX ANALYSIS & SPREADSHEET MENU"
e2e_type 2
e2e_wait "(P)RINT ANALYSIS"
e2e_expect_at 1 24 "SMITH"
[ ! -e "$block" ] || { echo "the kept block was not taken"; E2E_FAILED=1; }
e2e_type m
e2e_leave_from_spreadsheet_menu
e2e_finish
