#!/usr/bin/env bash
# Limits put on the running analysis (prlimit on its process) are failures its
# handlers show, not the end of the run: past a file-size limit a save is a
# full diskette and the old file stays; with too little memory for a drive's
# list, the list shows the files that fit and says so. The analysis goes on
# and ends through its menus.
set -euo pipefail
BIN="$(cd "$1" && pwd)"
source "$(dirname "$0")/lib/tmux.bash"

A="$E2E_TMP/drive-a" B="$E2E_TMP/drive-b"
mkdir "$A" "$B"

kolvan_pid() {
  local shell_pid
  shell_pid="$(tmux -L "$E2E_SOCKET" display-message -p -t e2e '#{pane_pid}')"
  pgrep -P "$shell_pid" -x kolvan
}

e2e_start "KESTA_DRIVE_A=$A KESTA_DRIVE_B=$B KESTA_PRINTER=$E2E_TMP/printer.txt $BIN/vamel"
e2e_open_spreadsheet_menu
e2e_type 4
e2e_wait "FILE NAME TO BE SAVED:"
e2e_type client1; e2e_keys Enter
e2e_wait_at 13 25 "(4)  SAVE spreadsheet"
saved="$(cksum <"$A/CLIENT1.FED")"
[ "$(stat -c %s "$A/CLIENT1.FED")" -gt 200 ] || { echo "the client file is too small to try"; exit 1; }

KOLVAN="$(kolvan_pid)"
prlimit --pid "$KOLVAN" --fsize=200:unlimited
e2e_type 4
e2e_wait "FILE NAME TO BE SAVED:"
e2e_type client1; e2e_keys Enter
e2e_wait "FULL - USE B:NAME OR OTHER DISKETTE"
e2e_expect_at 13 25 "FULL - USE B:NAME OR OTHER DISKETTE"
e2e_wait_at 13 25 "(4)  SAVE spreadsheet"
[ "$(cksum <"$A/CLIENT1.FED")" = "$saved" ] || { echo "the old file was changed"; E2E_FAILED=1; }
[ "$(ls -A "$A")" = "CLIENT1.FED" ] || { echo "files left beside it: $(ls -A "$A")"; E2E_FAILED=1; }
prlimit --pid "$KOLVAN" --fsize=unlimited:unlimited

# The list of a drive of more files than the memory left holds. An
# AddressSanitizer build keeps its shadow memory in the address space, which
# cannot be limited so.
if grep -qx 'KESTA_SANITIZE:BOOL=ON' "$BIN/CMakeCache.txt" 2>/dev/null; then
  echo "skipped the memory limit: an AddressSanitizer build"
else
  (cd "$B" && seq -f "C%05g.FED" 1 6000 | xargs touch)
  e2e_type 6
  e2e_wait "FEDERAL 1987 TAX ANALYSIS MENU"
  size="$(awk '/^VmSize:/ { print $2 }' "/proc/$KOLVAN/status")"
  prlimit --pid "$KOLVAN" --as=$(((size + 512) * 1024)):unlimited
  e2e_type 3
  e2e_wait "SPECIFY DRIVE TO LIST"
  e2e_type B
  e2e_wait "Not enough memory to list them all; the drive holds more files"
  e2e_expect_at 25 25 "(M)enu                (E)rase"
  listed="$(e2e_row 23 | awk '{ print $1 }')"
  { [ "$listed" -gt 0 ] && [ "$listed" -lt 6000 ]; } || { echo "files listed: [$listed]"; E2E_FAILED=1; }
  prlimit --pid "$KOLVAN" --as=unlimited:unlimited
  e2e_type m
  e2e_wait "FEDERAL 1987 TAX ANALYSIS MENU"
  e2e_type 1
  e2e_wait "TAX ANALYSIS & SPREADSHEET MENU"
fi
e2e_leave_from_spreadsheet_menu
e2e_finish
