# Helpers for the end-to-end tests: the real programs in a real terminal (tmux
# on a private socket), keys sent as a person types them, the pane read back.
# Source it, then: e2e_start "<command>"; e2e_wait "TEXT"; e2e_keys ...; e2e_row N

E2E_BASE="kesta-e2e-$$-$RANDOM"
E2E_SESSIONS=0
E2E_SOCKET="$E2E_BASE-0"
E2E_TMP="$(mktemp -d)"
E2E_FAILED=0
# The programs keep a copy of the analysis in hand in the state directory: the
# test's own, never the real home's.
export XDG_STATE_HOME="$E2E_TMP/state"

e2e_cleanup() {
  local n
  for n in $(seq 0 "$E2E_SESSIONS"); do
    tmux -L "$E2E_BASE-$n" kill-server >/dev/null 2>&1 || true
    # A server that has ended leaves its socket file behind.
    rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$E2E_BASE-$n"
  done
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

# Starts a shell command line in a new 80 x 25 pane (each session on a tmux
# server of its own), in the test's own working directory. The pane shows
# "[exit N]" when the command ends.
e2e_start_raw() {
  tmux -L "$E2E_SOCKET" kill-server >/dev/null 2>&1 || true
  E2E_SESSIONS=$((E2E_SESSIONS + 1))
  E2E_SOCKET="$E2E_BASE-$E2E_SESSIONS"
  tmux -L "$E2E_SOCKET" -f /dev/null new-session -d -s e2e -x 80 -y 25 -c "$E2E_TMP" "$1"
  tmux -L "$E2E_SOCKET" set-option -g status off >/dev/null
}

# Starts a command in a new pane.
e2e_start() {
  e2e_start_raw "env TERM=tmux-256color $*; echo \"[exit \$?]\"; sleep 30"
}

e2e_screen() { tmux -L "$E2E_SOCKET" capture-pane -t e2e -p; }

# Row N (1-based) of the pane, padded to 80 characters.
e2e_row() { e2e_screen | sed -n "${1}p" | awk '{ printf "%-80s", $0 }'; }

e2e_keys() { tmux -L "$E2E_SOCKET" send-keys -t e2e "$@"; }

# Types text literally (each character a key).
e2e_type() { tmux -L "$E2E_SOCKET" send-keys -t e2e -l "$1"; }

# Waits until TEXT stands on the screen (at most 10 seconds).
e2e_wait() {
  local text="$1" i
  for i in $(seq 1 200); do
    if e2e_screen | grep -qF -- "$text"; then return 0; fi
    sleep 0.05
  done
  echo "timed out waiting for: $text"
  echo "---- screen ----"
  e2e_screen
  echo "----------------"
  exit 1
}

# Waits until TEXT no longer stands on the screen (at most 10 seconds);
# records a failure otherwise.
e2e_wait_gone() {
  local text="$1" i
  for i in $(seq 1 200); do
    e2e_screen | grep -qF -- "$text" || return 0
    sleep 0.05
  done
  echo "still on the screen: $text"
  E2E_FAILED=1
}

# Checks that TEXT stands at row ROW from column COL.
e2e_expect_at() {
  local row="$1" col="$2" text="$3" got
  got="$(e2e_row "$row" | cut -c"$col"-"$((col + ${#text} - 1))")"
  if [ "$got" != "$text" ]; then
    echo "row $row col $col: expected [$text] got [$got]"
    E2E_FAILED=1
  fi
}

# Waits until TEXT stands at row ROW from column COL (at most 10 seconds): the
# keys typed before it have then been taken. Records a mismatch otherwise.
e2e_wait_at() {
  local row="$1" col="$2" text="$3" i
  for i in $(seq 1 200); do
    [ "$(e2e_row "$row" | cut -c"$col"-"$((col + ${#text} - 1))")" = "$text" ] && return 0
    sleep 0.05
  done
  e2e_expect_at "$row" "$col" "$text"
}

# From the suite menu just started (e2e_start ".../vamel") into the analysis:
# the main menu's choice 1 to the spreadsheet menu.
e2e_open_spreadsheet_menu() {
  e2e_wait "Federal 1987 Tax Analysis"
  e2e_type 1
  e2e_wait "FEDERAL 1987 TAX ANALYSIS MENU"
  e2e_type 1
  e2e_wait "TAX ANALYSIS & SPREADSHEET MENU"
}

# From the main menu out through the suite menu: every program ends with
# status 0 and the terminal is given back.
e2e_leave_from_main_menu() {
  e2e_wait "FEDERAL 1987 TAX ANALYSIS MENU"
  e2e_type 4
  e2e_wait "Federal 1987 Tax Analysis"
  e2e_type x
  e2e_wait "[exit 0]"
}

# The same from the spreadsheet menu.
e2e_leave_from_spreadsheet_menu() {
  e2e_wait "TAX ANALYSIS & SPREADSHEET MENU"
  e2e_type 6
  e2e_leave_from_main_menu
}

# From the main menu, the quick tax of a single filer with a taxable income of
# 30,000 (letters typed in lower case, as the held Caps Lock takes them): 6,354
# in the 35 % bracket, and the result screen left waiting.
e2e_quick_tax_single_30000() {
  e2e_type 2
  e2e_wait "FEDERAL TAXES OWED PRESS"
  e2e_type 1
  e2e_wait "HARDCOPY (Y/N)?"
  e2e_type n; e2e_keys Enter
  e2e_wait "ENTER YOUR TAXABLE INCOME?"
  e2e_type 30000; e2e_keys Enter
  e2e_wait "FILING STATUS"
  e2e_type i; e2e_keys Enter
  e2e_wait "TAX BRACKET"
  e2e_expect_at 20 23 "TAX IS   \$6,354 IN A 35 % TAX BRACKET"
}

e2e_finish() {
  if [ "$E2E_FAILED" -ne 0 ]; then
    echo "---- screen ----"
    e2e_screen
    exit 1
  fi
  echo "1 passed, 0 failed"
}
