#!/usr/bin/env bash
# The report hand-over in a real terminal: the sheet's option line leads to the
# print step, "C" hands the block to zinpo, which prints the analysis and starts
# kolvan again; kolvan comes back at the spreadsheet menu with the notes and
# the data as handed over. Letters are typed in lower case: with Caps Lock
# emulated they arrive as capitals.
set -euo pipefail
BIN="$(cd "$1" && pwd)"
source "$(dirname "$0")/lib/tmux.bash"

PRINTER="$E2E_TMP/printer.txt"
e2e_start "KESTA_SOUND=off KESTA_PRINTER=$PRINTER $BIN/vamel"
e2e_open_spreadsheet_menu
e2e_type 2
e2e_wait "(P)RINT ANALYSIS"
e2e_expect_at 1 1 "DATE:  "
e2e_expect_at 1 24 "ANY CLIENT"
e2e_expect_at 9 1 "NET TAXABLE INCOME....      0.00"
e2e_expect_at 25 18 "(P)RINT ANALYSIS  EDIT COLUMN (1-4)  OR (M)ENU"

e2e_type p
e2e_wait "turn printer on"
e2e_expect_at 10 1 "| <MARGIN  -  LINE LABEL > |COLUMN-#1|COLUMN #2|COLUMN-#3|COLUMN #4 |"
e2e_type "first note"; e2e_keys Enter
e2e_keys Enter; e2e_keys Enter; e2e_keys Enter
e2e_type 2; e2e_keys Enter
e2e_keys Enter
e2e_wait "(C)ONTINUE  (E)DIT NOTES"
e2e_type c

# zinpo prints and hands back: kolvan starts at the spreadsheet menu.
e2e_wait "TAX ANALYSIS & SPREADSHEET MENU"
for i in $(seq 1 100); do [ -s "$PRINTER" ] && break; sleep 0.05; done
grep -q "^          FIRST NOTE$" "$PRINTER" || { echo "the note was not printed"; E2E_FAILED=1; }
grep -q "DATE:  .*ANY CLIENT" "$PRINTER" || { echo "no heading printed"; E2E_FAILED=1; }
grep -q "COLUMN 1  COLUMN 2$" "$PRINTER" || { echo "not two columns"; E2E_FAILED=1; }
grep -q "CLIENT TAX TO PREPAY" "$PRINTER" || { echo "no paystub rows"; E2E_FAILED=1; }
[ "$(tail -c 1 "$PRINTER" | od -An -c | tr -d ' ')" = '\f' ] || { echo "no form feed"; E2E_FAILED=1; }

# The notes came back with the block: the print step offers them again.
e2e_type 3
e2e_wait "turn printer on"
e2e_expect_at 12 1 "  NOTES:  FIRST NOTE"
e2e_expect_at 17 24 "NUMBER OF COLUMNS TO PRINT:  1"

# Out through the menus: every program ends and the terminal is given back.
e2e_keys F1
e2e_leave_from_spreadsheet_menu
e2e_finish
