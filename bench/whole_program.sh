#!/usr/bin/env bash
# Times the whole program converting generated statements to QIF, beside libofx's ofx2qif on
# the same OFX file and md5sum (one streaming pass over every byte: the floor), and reports
# peak memory. Usage: bench/whole_program.sh [counts...]   (default: 10000 100000 1000000)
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

# seconds and peak kilobytes of one command
measure() {
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null 2>&1 || true
  cat "$work/time"
}

idle=$(measure "$bin/src/app/vantelo" "$work/none.ofx" "$work/none.qif" | awk '{print $2}')
printf "%-6s %9s %10s %10s %12s %12s\n" form count MB seconds peak-KB bytes/txn
for n in ${counts[*]}; do
  for form in sgml xml qif; do
    input="$work/statement-$n.$form"
    if [ "$form" = qif ]; then write_qif "$n" "$input"; else
      "$bin/bench/generate_ofx" --format "$form" --count "$n" --out "$input"; fi
    case "$form" in qif) ext=qif ;; *) ext=ofx ;; esac
    mv "$input" "$input.$ext"; input="$input.$ext"
    read -r secs peak < <(measure "$bin/src/app/vantelo" "$input" "$work/out.qif")
    mb=$(awk -v b="$(stat -c %s "$input")" 'BEGIN { printf "%.1f", b / 1e6 }')
    printf "%-6s %9d %10s %10s %12s %12s\n" "$form" "$n" "$mb" "$secs" "$peak" \
      "$(awk -v p="$peak" -v i="$idle" -v n="$n" 'BEGIN { printf "%.0f", (p - i) * 1024 / n }')"
    if [ "$form" = sgml ] && [ "$n" -eq 10000 ] && command -v ofx2qif >/dev/null; then
      read -r s2 p2 < <(measure ofx2qif "$input")
      echo "       ofx2qif on the same file: ${s2}s, peak ${p2} KB"
    fi
    if [ "$form" = sgml ] && [ "$n" -eq 100000 ]; then
      read -r s3 _ < <(measure md5sum "$input")
      echo "       md5sum on the same file: ${s3}s"
    fi
    rm -f "$input" "$work/out.qif"
  done
done
echo "idle footprint: ${idle} KB"
