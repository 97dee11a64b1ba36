#!/usr/bin/env bash
# Builds the optimised preset and runs every benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh default
for b in build/default/bench/bench_*; do
  [ -x "$b" ] && "$b"
done
