#!/usr/bin/env bash
# The quick withholding in the real terminal: 5,000 a month, single, 500 to
# prepay. In the middle of typing the client's amount F9 opens the calculator
# at screen 5's position; after Q the amount goes on with its typed digits
# intact. The search is stopped at ten allowances and the result line shows
# the over-withholding. Letters are typed in lower case: with Caps Lock
# emulated they arrive as capitals.
set -euo pipefail
BIN="$(cd "$1" && pwd)"
source "$(dirname "$0")/lib/tmux.bash"

e2e_start "KESTA_PRINTER=$E2E_TMP/printer.txt $BIN/vamel"
e2e_wait "Federal 1987 Tax Analysis"
e2e_type 1
e2e_wait "FEDERAL 1987 TAX ANALYSIS MENU"
e2e_type 2
e2e_wait "ALLOWANCE CALCULATION PRESS"
e2e_type 2
e2e_wait "HARDCOPY (Y/N)?"
e2e_expect_at 17 32 "HARDCOPY (Y/N)? N"
e2e_type y; e2e_keys Enter
e2e_wait "ESTIMATED TOTAL TAX TO BE PREPAID IS:"
e2e_type 2500; e2e_keys Enter
e2e_wait "     2,500."
e2e_expect_at 4 57 "        2,500."

# The client's amount: "5", then the calculator over the screen.
e2e_type 5
e2e_keys F9
e2e_wait "* / + - Q(uit)"
e2e_expect_at 19 67 "* / + - Q(uit)"
e2e_expect_at 22 67 "X        0.000"
e2e_expect_at 23 67 "=>  "
e2e_type 100; e2e_keys Enter
e2e_type 5; e2e_keys Enter
e2e_type '*'; e2e_keys Enter
e2e_wait "X      500.000"
e2e_expect_at 21 67 "Y        0.000"
e2e_type q; e2e_keys Enter
# Back in the field: the typed "5" is still there and the entry goes on.
e2e_type 00; e2e_keys Enter
e2e_wait "CLIENT'S SALARY:          500"
e2e_expect_at 6 10 "ANNUAL AMOUNT TO BE PREPAID BY CLIENT'S SALARY:          500"

for value in 5000 12 s 0 12; do
  e2e_type "$value"; e2e_keys Enter
done
e2e_wait "WILL BE > 10, STOP AT 10 (Y/N)?"
e2e_expect_at 25 23 "WILL BE > 10, STOP AT 10 (Y/N)? "
e2e_type y; e2e_keys Enter
e2e_wait "EDIT STUB (Y/N)?"
e2e_expect_at 12 9 "ALLOWANCES = 10 WITH 790 OVERWITHHELD AT 832 /PERIOD"
e2e_expect_at 22 14 "TAX PREPAID THROUGH WITHHOLDINGS IS:   9980  OR 399 %"
e2e_type n
e2e_wait "ANNUAL AMOUNT TO BE PREPAID BY SPOUSE'S SALARY:"
e2e_keys Enter
e2e_wait "EDIT STUB (Y/N)?"
e2e_type n
e2e_wait "EDIT PAGE (E)    OR BACK TO MENU (M)"
e2e_expect_at 25 24 "EDIT PAGE (E)    OR BACK TO MENU (M)"

# The printed copy has the client's lines and the result.
grep -qF "ALLOWANCES = 10 WITH  790 OVERWITHHELD AT 832 /PERIOD" "$E2E_TMP/printer.txt" ||
  { echo "result line not printed"; cat "$E2E_TMP/printer.txt"; E2E_FAILED=1; }
grep -qF "ANNUAL AMOUNT TO BE PREPAID BY CLIENT'S SALARY: 500" "$E2E_TMP/printer.txt" ||
  { echo "amount line not printed"; E2E_FAILED=1; }

# Back out through the menus to the suite menu and leave it.
e2e_type m
e2e_wait "RETURN TO FEDERAL MENU"
e2e_type 3
e2e_leave_from_main_menu
e2e_finish
