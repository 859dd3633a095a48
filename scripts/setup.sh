#!/usr/bin/env bash
# Installs what the build and the tests need, when it is missing (Debian), and
# the packages named as arguments (a tool one script needs, such as valgrind).
#
#   scripts/setup.sh [PACKAGE...]
set -euo pipefail
# dpkg-dev: the Debian package's library dependencies (dpkg-shlibdeps);
# groff-base and man-db: the manual pages and their check; ninja-build: the
# builds' own scheduler, quicker to start and to check what is up to date;
# clang-format: the test run checks every source against .clang-format;
# clang-tidy: the full run checks the programs' sources against .clang-tidy; lld:
# the linker that lays kolvan's start path side by side (a build without it
# works, with a larger start).
packages=(cmake ninja-build g++ clang clang-format clang-tidy make lld libncurses-dev ncurses-term libgtest-dev libgmock-dev libbenchmark-dev
  libclang-rt-14-dev tmux dpkg-dev groff-base man-db "$@")
missing=()
for pkg in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
