#!/usr/bin/env bash
# The federal analysis ends without a hand-over (here the suite menu cannot be
# started at "Finished"): a print command that took the quick tax's lines but
# then fails is named on the terminal given back, not passed over in silence.
set -euo pipefail
BIN="$(cd "$1" && pwd)"
source "$(dirname "$0")/lib/tmux.bash"

# Alone in its directory, with nothing on PATH: no suite menu to go back to.
cp "$BIN/kolvan" "$E2E_TMP/kolvan"
BLOCK="$("$BIN/kesta_block_catcher" --make-block "$E2E_TMP/made.block")"
# It reads everything and ends with status 1: no line matches.
PRINTER="|$(command -v grep) -q NEVER-PRINTED"
e2e_start "KESTA_SOUND=off 'KESTA_PRINTER=$PRINTER' PATH=/nonexistent $E2E_TMP/kolvan $BLOCK"
e2e_wait "TAX ANALYSIS & SPREADSHEET MENU"
e2e_type 6
e2e_wait "FEDERAL 1987 TAX ANALYSIS MENU"
e2e_type 2
e2e_wait "FEDERAL TAXES OWED PRESS"
e2e_type 1
e2e_wait "HARDCOPY (Y/N)?"
e2e_type y; e2e_keys Enter
e2e_wait "ENTER YOUR TAXABLE INCOME?"
e2e_type 30000; e2e_keys Enter
e2e_wait "FILING STATUS"
e2e_type i; e2e_keys Enter
e2e_wait "TAX BRACKET"
e2e_type m
e2e_wait "RETURN TO FEDERAL MENU"
e2e_type 3
e2e_wait "FEDERAL 1987 TAX ANALYSIS MENU"
e2e_type 4
e2e_wait "[exit 1]"
# Long lines may wrap: they are read back joined.
for line in "kolvan: cannot start vamel (no executable vamel beside kolvan or on PATH)" \
  "kolvan: the printer stream $PRINTER failed at the end (error code 25); what was sent to it may not be printed"; do
  tmux -L "$E2E_SOCKET" capture-pane -t e2e -p -J | grep -qxF -- "$line" ||
    { echo "not on the terminal: $line"; e2e_screen; E2E_FAILED=1; }
done
e2e_finish
