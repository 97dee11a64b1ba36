#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs one (or each) for a while.
#   scripts/fuzz.sh [target] [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh fuzz
seconds=${2:-120}
targets=${1:-$(ls build/fuzz/fuzz/ | sed -n 's/^fuzz_//p')}
for target in $targets; do
  work="build/fuzz/work/$target"
  mkdir -p "$work"
  seeds=()
  [ -d "fuzz/corpus/$target" ] && seeds+=("fuzz/corpus/$target")
  "build/fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -rss_limit_mb=4096 \
    -artifact_prefix="$work/" "$work" "${seeds[@]}"
done
