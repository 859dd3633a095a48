#!/usr/bin/env bash
# A whole joint return entered through data entry screens 1 to 5 in a real
# terminal and registered into the spreadsheet, its results checked against
# figures worked out by hand from the 1987 schedules (the return and its
# figures: lib/whole_return.bash).
set -euo pipefail
BIN="$(cd "$1" && pwd)"
source "$(dirname "$0")/lib/tmux.bash"
source "$(dirname "$0")/lib/whole_return.bash"

e2e_start "KESTA_SOUND=off $BIN/vamel"
e2e_open_spreadsheet_menu
e2e_type 1
e2e_enter_whole_return "kim and sam"

# Out through the spreadsheet menu, the main menu and the suite menu.
e2e_type m
e2e_leave_from_spreadsheet_menu
e2e_finish
