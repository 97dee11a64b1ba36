#!/usr/bin/env bash
# WindowModuleDefinesNoCoreSymbol.sh MODULE CORE_ARCHIVE...
# Fails, naming the symbols, when the window module defines a symbol that a core library of the
# program defines too: the module would then run its own copy instead of the program's.
set -euo pipefail
module=$1
shift
# Strong definitions only: inline functions and template instances are weak and may be
# everywhere.
strong() { nm --defined-only --extern-only "$@" 2>/dev/null | awk 'NF == 3 && $2 ~ /^[TDBR]$/ { print $3 }' | sort -u; }
core=$(mktemp)
trap 'rm -f "$core"' EXIT
strong "$@" >"$core"
[ -s "$core" ] || { echo "no core symbols found in $*"; exit 1; }
shared=$(strong "$module" | comm -12 - "$core")
if [ -n "$shared" ]; then
  echo "the window module defines core symbols:"
  echo "$shared" | c++filt | head -n 50
  exit 1
fi
