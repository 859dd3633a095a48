#!/usr/bin/env bash
# The file list of the federal main menu on a real drive directory: the
# listing of the client files only, sorted, an erase, a name that is not
# there, and a drive whose directory is missing. Letters are typed in lower
# case: with Caps Lock emulated they arrive as capitals.
set -euo pipefail
BIN="$(cd "$1" && pwd)"
source "$(dirname "$0")/lib/tmux.bash"

mkdir "$E2E_TMP/drive-a"
printf 'x%.0s' $(seq 1 120) >"$E2E_TMP/drive-a/SMITH.FED"
printf 'xy' >"$E2E_TMP/drive-a/ADAMS.FED"
printf 'not a client' >"$E2E_TMP/drive-a/NOTE.TXT"
touch -d '1988-01-02 16:45' "$E2E_TMP/drive-a/SMITH.FED" "$E2E_TMP/drive-a/ADAMS.FED"

e2e_start "KESTA_DRIVE_A=$E2E_TMP/drive-a KESTA_PRINTER=$E2E_TMP/printer.txt $BIN/vamel"
e2e_wait "Federal 1987 Tax Analysis"
e2e_type 1
e2e_wait "FEDERAL 1987 TAX ANALYSIS MENU"
e2e_type 3
e2e_wait "SPECIFY DRIVE TO LIST"
e2e_expect_at 9 27 "(A) Tax data files drive A:"
e2e_type a
e2e_wait "File(s)"
e2e_expect_at 1 1 " Directory of A:"
e2e_expect_at 3 1 "ADAMS    FED          2  01-02-1988  16:45"
e2e_expect_at 4 1 "SMITH    FED        120  01-02-1988  16:45"
e2e_expect_at 5 1 "        2 File(s)        122 bytes"
e2e_expect_at 25 25 "(M)enu                (E)rase"

e2e_type e
e2e_wait "file?"
e2e_type smith; e2e_keys Enter
for _ in $(seq 1 100); do [ -e "$E2E_TMP/drive-a/SMITH.FED" ] || break; sleep 0.05; done
[ ! -e "$E2E_TMP/drive-a/SMITH.FED" ] || { echo "SMITH.FED was not erased"; E2E_FAILED=1; }
[ -e "$E2E_TMP/drive-a/ADAMS.FED" ] || { echo "ADAMS.FED went too"; E2E_FAILED=1; }
e2e_expect_at 4 1 "SMITH    FED"

e2e_type e
e2e_wait "file?"
e2e_type nobody; e2e_keys Enter
e2e_wait "FILE NOT FOUND"
# It stands for a moment, then the prompt is back alone.
for _ in $(seq 1 100); do e2e_screen | grep -qF "FILE NOT FOUND" || break; sleep 0.05; done
e2e_expect_at 25 25 "(M)enu                (E)rase                          "

e2e_type m
e2e_wait "FEDERAL 1987 TAX ANALYSIS MENU"
e2e_type 3
e2e_wait "SPECIFY DRIVE TO LIST"
e2e_type b
e2e_wait "Not ready reading drive B"
e2e_type m
e2e_leave_from_main_menu
e2e_finish
