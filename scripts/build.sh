#!/usr/bin/env bash
# Installs what the build needs and builds one preset (default: "default"): every target, or
# only the targets named after the preset.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
preset=${1:-default}
shift || true
cmake --preset "$preset" >/dev/null
targets=()
for target in "$@"; do
  targets+=(--target "$target")
done
cmake --build --preset "$preset" -j "$(nproc)" "${targets[@]}"
