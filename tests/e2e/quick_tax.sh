#!/usr/bin/env bash
# The suite menu starts the federal analysis; the quick tax of a single filer
# with a taxable income of 30,000 shows 6,354 in the 35 % bracket, and a 9
# typed over the income R offers again is all the row shows and all it takes.
# Letters are typed in lower case: with Caps Lock emulated they arrive as
# capitals.
set -euo pipefail
BIN="$(cd "$1" && pwd)"
source "$(dirname "$0")/lib/tmux.bash"

e2e_start "KESTA_PRINTER=$E2E_TMP/printer.txt $BIN/vamel"
e2e_wait "Federal 1987 Tax Analysis"
e2e_type 1
e2e_wait "FEDERAL 1987 TAX ANALYSIS MENU"
e2e_expect_at 7 21 "FEDERAL 1987 TAX ANALYSIS MENU"
e2e_expect_at 1 62 "F9  >  CALCULATOR"
e2e_quick_tax_single_30000
e2e_expect_at 18 50 "   \$30,000.00"
e2e_expect_at 22 29 " PRESS  (R)EDO   (M)ENU"

# R offers 30,000 again; the first digit typed over it leaves only itself,
# and that is the income taken. Enter alone keeps the filing status.
e2e_type r
e2e_wait_at 18 51 "30000"
e2e_type 9
e2e_wait_at 18 50 " 9                    "
e2e_keys Enter
e2e_wait_at 18 50 "        \$9.00"
e2e_keys Enter
e2e_wait_at 20 23 "TAX IS       \$1 IN A 11 % TAX BRACKET"

# Back out through the menus to the suite menu and leave it: every program ends
# and the terminal is given back.
e2e_type m
e2e_wait "RETURN TO FEDERAL MENU"
e2e_type 3
e2e_leave_from_main_menu
[ ! -s "$E2E_TMP/printer.txt" ] || { echo "hardcopy N printed something"; E2E_FAILED=1; }
e2e_finish
