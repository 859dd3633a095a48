#!/usr/bin/env bash
# Makes the two client files of the batch tests the way a preparer makes
# them: the real programs in a real terminal (tmux), a joint return typed
# through screens 1 to 5 and registered into the spreadsheet, then saved
#   EQUAL.FED      right after registration: four equal columns;
#   DIFFERENT.FED  (the client's name with a comma in it) after an entry pass
#                  of columns 2 to 4 and two lines of notes: a raise and a
#                  larger paycheck in column 2; no IRA deduction, the standard
#                  deduction and business credits in column 3; business income
#                  with its self-employment tax in column 4, where the client
#                  prepays it all and the spouse nothing.
# The files are written here; run it only to make them again (the golden
# table two_clients.csv then has to be checked and written again too).
#
#   bash tests/batch/data/make_fixtures.sh build
set -euo pipefail
BIN="$(cd "$1" && pwd)"
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/../../e2e/lib/tmux.bash"

enters() { local i; for ((i = 0; i < $1; i++)); do e2e_keys Enter; done; }

# The return of tests/e2e/whole_return.sh, up to the spreadsheet's option line.
registered_return() {
  e2e_start "KESTA_SOUND=off KESTA_DRIVE_A=$E2E_TMP $BIN/vamel"
  e2e_wait "Federal 1987 Tax Analysis"; e2e_type 1
  e2e_wait "FEDERAL 1987 TAX ANALYSIS MENU"; e2e_type 1
  e2e_wait "TAX ANALYSIS & SPREADSHEET MENU"; e2e_type 1
  e2e_wait "DATA ENTRY SCREEN 1 - GENERAL INFORMATION"
  e2e_type e
  e2e_type "lee"; e2e_keys Enter
  e2e_type "$1"; e2e_keys Enter
  e2e_type j; e2e_keys Enter
  e2e_type 2; e2e_keys Enter
  e2e_wait_at 12 38 "  2 "
  e2e_type n; e2e_wait "DATA ENTRY SCREEN 2 - INCOME"
  e2e_type e
  e2e_type 42000; e2e_keys Enter
  e2e_type 31000; e2e_keys Enter
  e2e_keys Enter
  e2e_type 1250; e2e_keys Enter
  enters 9
  e2e_wait_at 8 58 "   1,250.00 "
  e2e_type n; e2e_wait "DATA ENTRY SCREEN 3 - INCOME ADJUSTMENTS"
  e2e_type e
  enters 2
  e2e_type 2000; e2e_keys Enter
  enters 6
  e2e_wait_at 7 58 "   2,000.00 "
  e2e_type n; e2e_wait "DATA ENTRY SCREEN 4 - DEDUCTIONS, CREDITS, & TAXES"
  e2e_wait_at 25 29 "(E)DIT  (N)EXT  (B)ACK"
  e2e_type e
  e2e_type 9800; e2e_keys Enter
  e2e_wait_at 7 13 "GROSS TAX IS  13,617.50"
  enters 5
  e2e_type 480; e2e_keys Enter
  enters 4
  e2e_wait_at 23 13 "NET TAX IS  13,137.50"
  e2e_type n; e2e_wait "DATA ENTRY SCREEN 5 - TAX PREPAYMENTS AND PAYSTUB ANALYSIS"
  e2e_wait_at 25 14 "EDIT PAGE (E)  NEXT PAGE (N)  GO BACK (B)  MENU (M)"
  e2e_type e
  e2e_type 8000; e2e_keys Enter
  e2e_type 3500; e2e_keys Enter
  e2e_type 12; e2e_keys Enter
  e2e_type m; e2e_keys Enter
  e2e_type 4000; e2e_keys Enter
  e2e_type 6; e2e_keys Enter
  e2e_wait "EDIT STUB (Y/N)?"
  e2e_type n
  e2e_type 5138; e2e_keys Enter
  e2e_type 2583.33; e2e_keys Enter
  e2e_type 12; e2e_keys Enter
  e2e_type m; e2e_keys Enter
  e2e_type 2500; e2e_keys Enter
  e2e_type 6; e2e_keys Enter
  e2e_wait "DOLLARS FOR   440 /PERIOD"
  e2e_type n; e2e_wait "DOLLARS FOR   667 /PERIOD"
  e2e_type n; e2e_wait "TO BAIL OUT - PRESS F1 NOW!"
  e2e_type x; e2e_wait "(M)ENU"
}

# From the option line: the spreadsheet menu's save, then out of the programs.
save_as() {
  e2e_type m; e2e_wait "TAX ANALYSIS & SPREADSHEET MENU"
  e2e_type 4; e2e_wait "FILE NAME TO BE SAVED:"
  e2e_type "$1"; e2e_keys Enter
  e2e_wait "(4)  SAVE spreadsheet"
  e2e_leave_from_spreadsheet_menu
}

# One column's entry pass: N Enters, then a typed amount, ... (26 fields).
entry_pass() {
  e2e_type "$1"; shift
  e2e_wait "USE (R) TO REDO PRIOR INPUTS"
  while [ $# -gt 0 ]; do
    enters "$1"; shift
    [ $# -gt 0 ] || break
    e2e_type "$1"; e2e_keys Enter; shift
  done
  e2e_wait_at 25 18 "(P)RINT ANALYSIS"
}

registered_return "kim and sam"
save_as equal

registered_return "park, kim & sam"
entry_pass 2 0 48000 13 9800 0 4000 10
entry_pass 3 8 0 2 0 0 250 13
entry_pass 4 5 5000 7 615.04 0 14000 5 0 0
e2e_type p; e2e_wait "NUMBER OF COLUMNS TO PRINT"
e2e_type "raise in column 2, no ira in column 3"; e2e_keys Enter
e2e_type "business income in column 4"; e2e_keys Enter
enters 2
e2e_type 4; e2e_keys Enter
e2e_type y; e2e_keys Enter
e2e_wait "(C)ONTINUE"
e2e_type m
e2e_wait "TAX ANALYSIS & SPREADSHEET MENU"
e2e_type 2; e2e_wait "(P)RINT ANALYSIS"
save_as different

cp "$E2E_TMP/EQUAL.FED" "$E2E_TMP/DIFFERENT.FED" "$HERE/"
echo "EQUAL.FED and DIFFERENT.FED written in $HERE"
