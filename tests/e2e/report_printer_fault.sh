#!/usr/bin/env bash
# The report program on a real terminal with a printer it cannot write to: it
# says what failed, waits for a key, and hands the block back unchanged (to a
# catcher standing in for the federal analysis beside a copy of zinpo). With
# no analysis to hand back to, the block file stays and the terminal, given
# back, says where it is and how to go on with it.
set -euo pipefail
BIN="$(cd "$1" && pwd)"
source "$(dirname "$0")/lib/tmux.bash"

cp "$BIN/zinpo" "$E2E_TMP/zinpo"
cp "$BIN/kesta_block_catcher" "$E2E_TMP/kolvan"
BLOCK="$("$BIN/kesta_block_catcher" --make-block "$E2E_TMP/made.block")"

e2e_start "KESTA_PRINTER=$E2E_TMP/no-such-directory/printer.txt PATH=/nonexistent $E2E_TMP/zinpo $BLOCK"
e2e_wait "THE ANALYSIS COULD NOT BE PRINTED"
e2e_expect_at 8 20 "THE ANALYSIS COULD NOT BE PRINTED"
e2e_expect_at 10 20 "CHECK FOR PRINTER FAULT - ERROR CODE 25"
e2e_expect_at 12 20 "PRINTER: $E2E_TMP/no-such-directory"
e2e_expect_at 19 20 "press any key to continue . . ."
[ ! -e "$E2E_TMP/caught.block" ] || { echo "handed back before the key"; E2E_FAILED=1; }
e2e_type x
e2e_wait "[exit 0]"
cmp "$E2E_TMP/made.block" "$E2E_TMP/caught.block" || { echo "the block came back changed"; E2E_FAILED=1; }
[ ! -e "$BLOCK" ] || { echo "the block file was left behind"; E2E_FAILED=1; }

rm "$E2E_TMP/kolvan" "$E2E_TMP/caught.block"
BLOCK="$("$BIN/kesta_block_catcher" --make-block "$E2E_TMP/made.block")"
e2e_start "KESTA_PRINTER=$E2E_TMP/no-such-directory/printer.txt PATH=/nonexistent $E2E_TMP/zinpo $BLOCK"
e2e_wait "press any key to continue . . ."
e2e_type x
e2e_wait "[exit 1]"
# Long paths may wrap: the lines are read back joined.
for line in "zinpo: cannot start kolvan (no executable kolvan beside zinpo or on PATH)" \
  "zinpo: the analysis is kept in $BLOCK" "zinpo: to go on with it, run: $E2E_TMP/kolvan $BLOCK"; do
  tmux -L "$E2E_SOCKET" capture-pane -t e2e -p -J | grep -qxF -- "$line" ||
    { echo "not on the terminal: $line"; e2e_screen; E2E_FAILED=1; }
done
cmp "$E2E_TMP/made.block" "$BLOCK" || { echo "the block file was not kept as it came"; E2E_FAILED=1; }
rm -r "$(dirname "$BLOCK")"
e2e_finish
