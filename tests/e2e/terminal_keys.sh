#!/usr/bin/env bash
# Keys the terminal description does not name are never typed text: under
# TERM=vt100 the keys tmux sends in xterm's forms (F9, F1, Home, End, others
# with modifiers, Alt with a letter) are read whole: F9 opens the calculator,
# the rest leave the main menu and a name as they were; Shift-F1 and Shift-F2
# are not F1 and F2. So are sequences no key sends (strings, a mouse report, a
# very long one) and sequences that come in pieces, as over a slow link; F1
# in pieces is F1. Under TERM=linux F1 (ESC O P there) is F1.
set -euo pipefail
BIN="$(cd "$1" && pwd)"
source "$(dirname "$0")/lib/tmux.bash"

send_hex() { tmux -L "$E2E_SOCKET" send-keys -t e2e -H "$@"; }

# Keys neither the main menu nor an entry takes, as tmux sends them.
unknown_keys() {
  e2e_keys Home End F5 F12 PageUp DC C-Left M-x M-2 S-F1 S-F2
  # An unnamed sequence with parameters and an intermediate, and one that
  # reports something: ESC [ 2 $ p, ESC [ ? 1 ; 2 c.
  send_hex 1b 5b 32 24 70 1b 5b 3f 31 3b 32 63
  # A title string (ESC ] 0 ; T BEL), a status string (ESC P 1 $ r ESC \), an
  # X10 mouse report (ESC [ M and three bytes), a sequence of 300 parameters.
  send_hex 1b 5d 30 3b 54 07 1b 50 31 24 72 1b 5c 1b 5b 4d 20 21 21
  # shellcheck disable=SC2046 # one word for each byte
  send_hex 1b 5b $(printf '31 %.0s' $(seq 300)) 7e
  # In pieces a tenth of a second apart: ESC, then [ 2 3 ~ (F11); ESC [, then
  # 1 5 ~ (F5); a title string, then its BEL.
  send_hex 1b; sleep 0.1; e2e_type "[23~"
  send_hex 1b 5b; sleep 0.1; e2e_type "15~"
  send_hex 1b 5d 30 3b 54; sleep 0.1; send_hex 07
}

e2e_start "env TERM=vt100 $BIN/vamel"
e2e_wait "Federal 1987 Tax Analysis"
e2e_type 1
e2e_wait "FEDERAL 1987 TAX ANALYSIS MENU"
before="$(e2e_screen)"
unknown_keys
e2e_keys F1 S-F3  # F1 to F3 are not armed at the main menu
e2e_keys F9
e2e_wait "Q(uit)"
after="$(e2e_screen | sed -n '7,25p')"
[ "$after" = "$(echo "$before" | sed -n '7,25p')" ] ||
  { echo "the main menu changed under unknown keys"; E2E_FAILED=1; }
e2e_type q; e2e_keys Enter
e2e_wait "F9  >  CALCULATOR"

# A name typed around such keys is the name alone; F9 in the entry comes back
# to it intact.
e2e_type 1
e2e_wait "TAX ANALYSIS & SPREADSHEET MENU"
e2e_type 1
e2e_wait "(E)DIT PAGE"
e2e_type e
e2e_keys Enter
e2e_type "ab"
unknown_keys
e2e_keys F9
e2e_wait "Q(uit)"
e2e_type q; e2e_keys Enter
e2e_type "c"
e2e_keys Enter
# F1 in pieces: ESC, then O P.
send_hex 1b; sleep 0.1; e2e_type "OP"
e2e_wait "TAX ANALYSIS & SPREADSHEET MENU"
e2e_type 2
e2e_wait "(P)RINT ANALYSIS"
e2e_expect_at 1 24 "ABC "
e2e_type m
e2e_leave_from_spreadsheet_menu

# TERM=linux names F1 as ESC [ [ A; tmux's ESC O P is F1 all the same: at the
# sheet's option line it recalls the menu instead of printing.
e2e_start "env TERM=linux $BIN/vamel"
e2e_open_spreadsheet_menu
e2e_type 2
e2e_wait "(P)RINT ANALYSIS"
e2e_keys F1
e2e_wait "TAX ANALYSIS & SPREADSHEET MENU"
if e2e_screen | grep -q "turn printer on"; then echo "F1 was taken as P"; E2E_FAILED=1; fi
e2e_leave_from_spreadsheet_menu
e2e_finish
