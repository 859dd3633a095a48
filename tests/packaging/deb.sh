#!/usr/bin/env bash
# The Debian package of a build directory: named kesta-federal_<version>_<arch>.deb,
# holding the three programs, their manual pages, the README and the doc/
# files beside it under /usr,
# owned by root, and nothing else; its control fields describe it and depend on
# the packages of the shared libraries the programs link (ncurses and libc,
# since the C++ runtime is linked in); the packaged programs run, and linked
# by lld they do not load the maths library.
# Usage: deb.sh BUILD_DIR SANITIZED (a sanitizer build needs its runtimes too).
set -euo pipefail
BUILD="$(cd "$1" && pwd)"
SANITIZED="${2:-OFF}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "$*"; failed=1; }

cpack --config "$BUILD/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
debs=("$work"/out/*.deb)
if [ "${#debs[@]}" -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "not one package:"; ls "$work/out"; exit 1
fi
deb="${debs[0]}"
field() { dpkg-deb -f "$deb" "$1"; }

want_name="kesta-federal_$(field Version)_$(dpkg --print-architecture).deb"
[ "$(basename "$deb")" = "$want_name" ] || fail "package named $(basename "$deb"), not $want_name"
[ "$(field Package)" = kesta-federal ] || fail "Package: $(field Package)"
[ "$(field Section)" = misc ] || fail "Section: $(field Section)"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
description="$(field Description)"
[[ "$(head -1 <<<"$description")" == *"1987 tax analysis"* ]] || fail "Description: $description"
[ "$(wc -l <<<"$description")" -gt 3 ] || fail "no long description: $description"
dpkg-deb --info "$deb" >/dev/null || fail "dpkg-deb --info fails"

# Depends: package names (versions aside), one a line.
depends="$(field Depends | tr ',' '\n' | sed 's/(.*)//; s/|.*//; s/ //g' | sort -u)"
for lib in libc6 libncurses6 libtinfo6; do
  grep -qx "$lib" <<<"$depends" || fail "no dependency on $lib: $(field Depends)"
done
if [ "$SANITIZED" != ON ] && [ "$depends" != "$(printf 'libc6\nlibncurses6\nlibtinfo6')" ]; then
  fail "dependencies beyond ncurses and libc: $(field Depends)"
fi

# Contents: every entry that is not a directory, with its owner and mode.
contents="$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | LC_ALL=C sort -k3)"
expected="$({
  printf -- '-rwxr-xr-x root/root ./usr/bin/%s\n' kolvan vamel zinpo
  printf -- '-rw-r--r-- root/root ./usr/share/doc/kesta-federal/%s\n' README.md
  (cd "$(dirname "$0")/../.." && printf -- '-rw-r--r-- root/root ./usr/share/doc/kesta-federal/%s\n' doc/*.md)
  printf -- '-rw-r--r-- root/root ./usr/share/man/man1/%s\n' kolvan.1 vamel.1 zinpo.1
} | LC_ALL=C sort -k3)"
[ "$contents" = "$expected" ] || fail "contents:
$contents
expected:
$expected"

dpkg-deb -x "$deb" "$work/root"
for program in vamel kolvan zinpo; do
  version="$("$work/root/usr/bin/$program" --version)" || fail "packaged $program does not run"
  [ "$version" = "$program $(field Version)" ] || fail "$program --version: $version"
  # Linked by lld, no program loads the maths library: nothing calls it.
  if [ "$SANITIZED" != ON ] && readelf -p .comment "$BUILD/$program" | grep -q LLD &&
    readelf -d "$work/root/usr/bin/$program" | grep -q 'NEEDED.*libm\.so'; then
    fail "$program needs the maths library"
  fi
done

[ "$failed" -eq 0 ] || exit 1
echo "1 passed, 0 failed"
