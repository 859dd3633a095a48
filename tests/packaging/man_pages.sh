#!/usr/bin/env bash
# The manual pages render without a single warning, both through groff with
# every warning on and through man as a reader's man shows them.
set -euo pipefail
(($#)) || { echo "no manual pages given"; exit 1; }
failed=0
for page in "$@"; do
  for check in "groff -man -ww -z" "man --warnings -l"; do
    # shellcheck disable=SC2086 # the check is a command and its options
    if ! out="$(MANWIDTH=80 $check "$page" 2>&1 >/dev/null)" || [ -n "$out" ]; then
      echo "$(basename "$page"): $check:"
      echo "$out"
      failed=1
    fi
  done
done
[ "$failed" -eq 0 ] || exit 1
echo "$# passed, 0 failed"
