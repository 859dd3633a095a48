#!/usr/bin/env bash
# The keyboard's own Caps Lock on: upper-case letters reach the program, which
# holds its Caps Lock itself, so they stay upper case. Screen 1 is edited with
# "E", a client's name and "N"; the name is saved upper case in the client file.
set -euo pipefail
BIN="$(cd "$1" && pwd)"
source "$(dirname "$0")/lib/tmux.bash"

A="$E2E_TMP/drive-a"
mkdir "$A"

e2e_start "KESTA_SOUND=off KESTA_DRIVE_A=$A KESTA_PRINTER=$E2E_TMP/printer.txt $BIN/vamel"
e2e_open_spreadsheet_menu
e2e_type 1
e2e_wait "DATA ENTRY SCREEN 1 - GENERAL INFORMATION"

e2e_type E
e2e_keys Enter
e2e_type "JOHN SMITH"; e2e_keys Enter
e2e_type I; e2e_keys Enter
e2e_keys Enter
e2e_wait "  JOHN SMITH"
e2e_expect_at 9 38 "  JOHN SMITH "
e2e_expect_at 10 38 "  I "
e2e_type N
e2e_wait "DATA ENTRY SCREEN 2 - INCOME"

# Back to screen 1 (B twice shows it again from the stored record), then to the
# menu and save.
e2e_type B
e2e_wait "DATA ENTRY SCREEN 1 - GENERAL INFORMATION"
e2e_expect_at 9 38 "  JOHN SMITH "
e2e_type B
e2e_wait "TAX ANALYSIS & SPREADSHEET MENU"
e2e_type 4
e2e_wait "FILE NAME TO BE SAVED:"
e2e_type SMITH; e2e_keys Enter
e2e_wait "(4)  SAVE spreadsheet"
[ -f "$A/SMITH.FED" ] || { echo "SMITH.FED was not written"; exit 1; }
grep -q '"JOHN SMITH"' "$A/SMITH.FED" || { echo "the client's name is not stored upper case"; E2E_FAILED=1; }
e2e_leave_from_spreadsheet_menu
e2e_finish
