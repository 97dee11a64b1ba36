#!/usr/bin/env bash
# Times the whole program converting generated statements (OFX in SGML and XML form, QIF) to
# QIF, beside libofx's ofx2qif on the same 10,000-transaction OFX file and md5sum of the same
# file (one streaming pass over every byte: the floor), and reports peak memory above the
# program's idle footprint. Each time is the best of three runs, to the millisecond. The same
# conversion with --report (the written file read back and checked, the JSON summary printed)
# shows what the check costs beside the conversion itself.
# Usage: bench/whole_program.sh [counts...]   (default: 10000 100000 1000000)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh default >/dev/null
bin=build/default
counts=("${@:-10000 100000 1000000}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" HOME="$work"

write_qif() { # count file
  awk -v n="$1" 'BEGIN {
    printf "!Type:Bank\r\n";
    for (i = 1; i <= n; i++) {
      printf "D%02d/%02d/2026\r\nT%s%d.%02d\r\nPPayee number %d\r\nMMemo text for record %d\r\nLGroceries\r\n^\r\n",
        (i % 12) + 1, (i % 28) + 1, (i % 3 ? "-" : ""), i % 5000, i % 100, i % 997, i
    }
  }' > "$2"
}

# "seconds peak-KB" of one command: the best time of three runs and the largest peak.
measure() {
  local best="" peak=0
  for _ in 1 2 3; do
    local start end
    start=$(date +%s%N)
    /usr/bin/time -f "%M" -o "$work/peak" "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    local secs
    secs=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", (b - a) / 1e9 }')
    if [ -z "$best" ] || awk -v s="$secs" -v b="$best" 'BEGIN { exit !(s < b) }'; then best=$secs; fi
    peak=$(awk -v p="$(cat "$work/peak")" -v q="$peak" 'BEGIN { print (p > q ? p : q) }')
  done
  echo "$best $peak"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a / b }'; }

idle=$(measure "$bin/src/app/vantelo" "$work/none.ofx" "$work/none.qif" | awk '{print $2}')
printf "%-6s %9s %8s %9s %10s %10s %9s %7s   %s\n" form count MB seconds peak-KB bytes/txn --report check comparison
for n in ${counts[*]}; do
  for form in sgml xml qif; do
    case "$form" in qif) ext=qif ;; *) ext=ofx ;; esac
    input="$work/statement-$n-$form.$ext"
    if [ "$form" = qif ]; then write_qif "$n" "$input"; else
      "$bin/bench/generate_ofx" --format "$form" --count "$n" --out "$input"; fi
    read -r secs peak < <(measure "$bin/src/app/vantelo" "$input" "$work/out.qif")
    read -r reportSecs _ < <(measure "$bin/src/app/vantelo" --report "$input" "$work/out.qif")
    # The read-back's share: its time over the conversion's.
    check=$(awk -v r="$reportSecs" -v s="$secs" 'BEGIN { printf "%.2fx", (r - s) / s }')
    mb=$(awk -v b="$(stat -c %s "$input")" 'BEGIN { printf "%.1f", b / 1e6 }')
    perTxn=$(awk -v p="$peak" -v i="$idle" -v n="$n" 'BEGIN { printf "%.0f", (p - i) * 1024 / n }')
    comparison=""
    if [ "$n" -eq 10000 ] && [ "$form" != qif ] && command -v ofx2qif >/dev/null; then
      read -r s2 p2 < <(measure ofx2qif "$input")
      comparison="ofx2qif ${s2}s (peak ${p2} KB): $(ratio "$s2" "$secs")x faster"
    fi
    if [ "$n" -eq 100000 ]; then
      read -r s3 _ < <(measure md5sum "$input")
      comparison="md5sum ${s3}s: $(ratio "$secs" "$s3")x its time"
    fi
    printf "%-6s %9d %8s %9s %10s %10s %9s %7s   %s\n" "$form" "$n" "$mb" "$secs" "$peak" "$perTxn" "$reportSecs" "$check" \
      "$comparison"
    rm -f "$input" "$work/out.qif"
  done
done
echo "idle footprint: ${idle} KB"
