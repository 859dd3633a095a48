#!/usr/bin/env bash
# The installed suite: `cmake --install` into a fresh prefix puts the three
# programs, their manual pages, the README and the doc/ files beside it there
# and nothing else, and every link of those files leads to one of them; vamel
# started by name from PATH, in a directory of client files far from the build,
# runs a quick tax and a print round trip (kolvan -> zinpo -> kolvan) with the
# installed programs, and the printed analysis lands in that directory, drive A:.
set -euo pipefail
source "$(dirname "$0")/lib/tmux.bash"
BUILD="${KESTA_BUILD_DIR:?the build directory to install from}"

SOURCE="$(cd "$(dirname "$0")/../.." && pwd)"
PREFIX="$E2E_TMP/prefix"
mkdir "$PREFIX"
env -u DESTDIR cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null
DOCS="$PREFIX/share/doc/kesta-federal"
expected="$({
  printf '%s\n' bin/kolvan bin/vamel bin/zinpo share/doc/kesta-federal/README.md \
    share/man/man1/kolvan.1 share/man/man1/vamel.1 share/man/man1/zinpo.1
  (cd "$SOURCE" && printf 'share/doc/kesta-federal/%s\n' doc/*.md)
} | LC_ALL=C sort)"
got="$(cd "$PREFIX" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)"
if [ "$got" != "$expected" ]; then
  echo "installed files:"; echo "$got"; echo "expected:"; echo "$expected"
  exit 1
fi

# A heading's anchor as a Markdown renderer makes it: lower case, blanks as
# hyphens, other punctuation dropped.
anchors() {
  sed -n 's/^#\{1,6\} //p' "$1" | tr '[:upper:]' '[:lower:]' | sed 's/[^a-z0-9 _-]//g; s/ /-/g'
}
# Every link of the installed README and doc/ files leads to an installed
# file, and a link with an anchor to a heading of that file.
for page in "$DOCS/README.md" "$DOCS"/doc/*.md; do
  while IFS= read -r link; do
    target="${link%%#*}"
    file="$page"
    [ -z "$target" ] || file="$(dirname "$page")/$target"
    if [ ! -f "$file" ]; then
      echo "${page#"$DOCS/"}: the link $link leads to no installed file"; E2E_FAILED=1
    elif [[ "$link" == *"#"* ]] && ! anchors "$file" | grep -qxF -- "${link#*#}"; then
      echo "${page#"$DOCS/"}: the link $link leads to no heading"; E2E_FAILED=1
    fi
  done < <(grep -o '](\([^)]*\))' "$page" | sed 's/^](//; s/)$//')
done

# Each program's help names its manual page, and man finds the page installed.
for program in vamel kolvan zinpo; do
  "$PREFIX/bin/$program" --help | grep -qF "$program(1)" ||
    { echo "$program --help does not point to $program(1)"; E2E_FAILED=1; }
  MANWIDTH=80 man -M "$PREFIX/share/man" "$program" 2>&1 | grep -q "^ *$program - " ||
    { echo "man $program does not show the installed page"; E2E_FAILED=1; }
done

# The running program at this moment: the one the pane's shell started, the
# same process through every hand-over.
running() {
  local shell_pid pid
  shell_pid="$(tmux -L "$E2E_SOCKET" display-message -p -t e2e '#{pane_pid}')"
  pid="$(pgrep -P "$shell_pid" | head -1)"
  readlink "/proc/$pid/exe"
}
expect_running() {
  local got
  got="$(running)"
  [ "$got" = "$PREFIX/bin/$1" ] || { echo "running $got, not the installed $1"; E2E_FAILED=1; }
}

e2e_start "PATH=$PREFIX/bin:$PATH KESTA_SOUND=off vamel"
e2e_wait "Federal 1987 Tax Analysis"
expect_running vamel
e2e_type 1
e2e_wait "FEDERAL 1987 TAX ANALYSIS MENU"
expect_running kolvan

# The quick tax.
e2e_quick_tax_single_30000
e2e_type m
e2e_wait "RETURN TO FEDERAL MENU"
e2e_type 3
e2e_wait "FEDERAL 1987 TAX ANALYSIS MENU"

# The print round trip: the print step hands over to the installed zinpo,
# which prints to PRINTER.TXT in the working directory and hands back.
e2e_type 1
e2e_wait "TAX ANALYSIS & SPREADSHEET MENU"
e2e_type 2
e2e_wait "(P)RINT ANALYSIS"
e2e_type p
e2e_wait "turn printer on"
e2e_type "installed"; e2e_keys Enter
e2e_keys Enter; e2e_keys Enter; e2e_keys Enter
e2e_type 1; e2e_keys Enter
e2e_keys Enter
e2e_wait "(C)ONTINUE  (E)DIT NOTES"
e2e_type c
e2e_wait "TAX ANALYSIS & SPREADSHEET MENU"
expect_running kolvan
PRINTER="$E2E_TMP/PRINTER.TXT"
for _ in $(seq 1 100); do [ -s "$PRINTER" ] && break; sleep 0.05; done
grep -q "DATE:  .*ANY CLIENT" "$PRINTER" || { echo "no analysis in PRINTER.TXT"; E2E_FAILED=1; }
grep -q "^          INSTALLED$" "$PRINTER" || { echo "the note was not printed"; E2E_FAILED=1; }

e2e_leave_from_spreadsheet_menu
e2e_finish
