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
source "$HERE/../../e2e/lib/whole_return.bash"

# The return of tests/e2e/whole_return.sh for the client named $1, up to the
# spreadsheet's option line, its figures checked on the way.
registered_return() {
  e2e_start "KESTA_SOUND=off KESTA_DRIVE_A=$E2E_TMP $BIN/vamel"
  e2e_open_spreadsheet_menu
  e2e_type 1
  e2e_enter_whole_return "$1"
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

if [ "$E2E_FAILED" -ne 0 ]; then
  echo "a figure of the return was not as worked out: no file written" >&2
  exit 1
fi
cp "$E2E_TMP/EQUAL.FED" "$E2E_TMP/DIFFERENT.FED" "$HERE/"
echo "EQUAL.FED and DIFFERENT.FED written in $HERE"
