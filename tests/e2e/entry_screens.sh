#!/usr/bin/env bash
# The full analysis in a real terminal: the spreadsheet menu, an edit pass on
# data entry screen 1, screens 2 and 3, F1 back to the menu from the middle of
# screen 3 and screen 1 again with the names as typed. Letters are typed in
# lower case: with Caps Lock emulated they arrive as capitals.
set -euo pipefail
BIN="$(cd "$1" && pwd)"
source "$(dirname "$0")/lib/tmux.bash"

e2e_start "KESTA_SOUND=off $BIN/vamel"
e2e_open_spreadsheet_menu
e2e_expect_at 1 62 "F9  >  CALCULATOR"
e2e_expect_at 7 25 "(1)  ENTER data (form 1040)"
e2e_expect_at 17 25 "(6)  CLEAR|RETURN to FEDERAL MENU"
e2e_expect_at 22 25 "F3 SKIPS TO BOTTOM OF CURRENT PAGE"

e2e_type 1
e2e_wait "DATA ENTRY SCREEN 1 - GENERAL INFORMATION"
e2e_expect_at 8 23 "AGENT'S NAME:    ANY GOOD AGENT"
e2e_expect_at 25 23 "(E)DIT PAGE  (N)EXT PAGE  (B)ACK"
e2e_type e
e2e_type "pat"; e2e_keys Enter
e2e_type "lee"; e2e_keys Enter
e2e_type "i"; e2e_keys Enter
e2e_keys Enter
e2e_wait "  LEE"
e2e_expect_at 8 38 "  PAT"
e2e_expect_at 10 38 "  I "

e2e_type n
e2e_wait "DATA ENTRY SCREEN 2 - INCOME"
e2e_type e
e2e_type 30000; e2e_keys Enter
e2e_type 1,500; e2e_keys Enter
e2e_wait "     1.00"
# F3 while the additional salary is read: that field is still finished (Enter
# keeps it), every field after it is only displayed, and the prompt follows.
e2e_keys F3
e2e_keys Enter
e2e_wait "ANY OTHER INCOME:*       0.00"
e2e_expect_at 6 58 "       1.00 "
e2e_type n
e2e_wait "DATA ENTRY SCREEN 3 - INCOME ADJUSTMENTS"
e2e_type e
e2e_type 250; e2e_keys Enter
e2e_type 99
e2e_keys F1
e2e_wait "TAX ANALYSIS & SPREADSHEET MENU"
e2e_type 1
e2e_wait "DATA ENTRY SCREEN 1 - GENERAL INFORMATION"
e2e_expect_at 8 38 "  PAT"
e2e_expect_at 9 38 "  LEE"
e2e_type n
e2e_wait "DATA ENTRY SCREEN 2 - INCOME"
e2e_expect_at 5 58 "  30,000.00 "
e2e_type n
e2e_wait "DATA ENTRY SCREEN 3 - INCOME ADJUSTMENTS"
e2e_expect_at 5 58 "     250.00 "
e2e_expect_at 6 58 "       0.00 "

# F1 to the menu, back to the main menu and out through the suite menu.
e2e_keys F1
e2e_leave_from_spreadsheet_menu
e2e_finish
