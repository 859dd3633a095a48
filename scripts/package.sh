#!/usr/bin/env bash
# Builds the Debian package build-package/kesta-federal_<version>_<arch>.deb
# (the programs without the tests); install it with
#   sudo apt install ./build-package/kesta-federal_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-package -DKESTA_TESTS=OFF >/dev/null
cmake --build build-package -j"$(nproc)" --target kolvan vamel zinpo
(cd build-package && cpack)
