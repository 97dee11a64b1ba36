#!/usr/bin/env bash
# Installs, checks that every C++ file is formatted, builds and runs every test twice: in the
# optimised build and in the AddressSanitizer + UndefinedBehaviorSanitizer build (which also
# checks for leaks).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-format.sh
for preset in default asan; do
  scripts/build.sh "$preset"
  ctest --preset "$preset" -j "$(nproc)"
done
