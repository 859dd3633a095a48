#!/usr/bin/env bash
# Save and retrieve through the spreadsheet menu on a real drive directory:
# the file written (34 lines ending in CR LF), a missing file and a missing
# drive reported on their rows, and a file edited by hand read back into
# screen 1. Letters are typed in lower case: with Caps Lock emulated they
# arrive as capitals.
set -euo pipefail
BIN="$(cd "$1" && pwd)"
source "$(dirname "$0")/lib/tmux.bash"

A="$E2E_TMP/drive-a"
mkdir "$A"

# Waits until TEXT has left the screen (at most 10 seconds).
wait_gone() {
  local i
  for i in $(seq 1 200); do
    e2e_screen | grep -qF -- "$1" || return 0
    sleep 0.05
  done
  echo "still on the screen: $1"
  exit 1
}

e2e_start "KESTA_DRIVE_A=$A KESTA_PRINTER=$E2E_TMP/printer.txt $BIN/vamel"
e2e_open_spreadsheet_menu

e2e_type 4
e2e_wait "FILE NAME TO BE SAVED:"
e2e_expect_at 13 25 "FILE NAME TO BE SAVED:  "
e2e_type client1; e2e_keys Enter
e2e_wait "(4)  SAVE spreadsheet"
[ -f "$A/CLIENT1.FED" ] || { echo "CLIENT1.FED was not written"; exit 1; }
lines=$(grep -c $'\r$' "$A/CLIENT1.FED")
[ "$lines" -eq 34 ] || { echo "expected 34 lines ending in CR LF, got $lines"; E2E_FAILED=1; }
grep -q '"ANY CLIENT"' "$A/CLIENT1.FED" || { echo "the client's name is not in the file"; E2E_FAILED=1; }
[ "$(ls -A "$A")" = "CLIENT1.FED" ] || { echo "files left beside it: $(ls -A "$A")"; E2E_FAILED=1; }

e2e_type 5
e2e_wait "FILE NAME TO BE RETRIEVED:"
e2e_type nobody; e2e_keys Enter
e2e_wait "FILE NOT ON DISKETTE - TRY ANOTHER"
e2e_expect_at 15 25 "FILE NOT ON DISKETTE - TRY ANOTHER"
wait_gone "FILE NOT ON DISKETTE"

e2e_type 4
e2e_wait "FILE NAME TO BE SAVED:"
e2e_type b:x; e2e_keys Enter
e2e_wait "DRIVE EMPTY OR DOOR OPEN"
e2e_expect_at 13 25 "DRIVE EMPTY OR DOOR OPEN"
wait_gone "DRIVE EMPTY"

sed 's/"ANY CLIENT"/"EDITED BY HAND"/' "$A/CLIENT1.FED" >"$A/OTHER.FED"
e2e_type 5
e2e_wait "FILE NAME TO BE RETRIEVED:"
e2e_type other; e2e_keys Enter
wait_gone "FILE NAME TO BE RETRIEVED:"
e2e_type 1
e2e_wait "DATA ENTRY SCREEN 1"
e2e_wait "EDITED BY HAND"
e2e_finish
