#!/usr/bin/env bash
# Installs, builds and runs every test twice: in the optimised build and in the
# AddressSanitizer + UndefinedBehaviorSanitizer build (which also checks for leaks).
set -euo pipefail
cd "$(dirname "$0")/.."
for preset in default asan; do
  scripts/build.sh "$preset"
  ctest --preset "$preset" -j "$(nproc)"
done
