#!/usr/bin/env bash
# Installs, builds the program alone and converts the bundled sample statement to QIF, without a
# window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh default vantelo
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# A private settings folder, so the demo leaves the user's own settings alone.
XDG_CONFIG_HOME="$out/config" build/default/src/app/vantelo samples/checking.ofx "$out/checking.qif"
cat "$out/checking.qif"
