#!/usr/bin/env bash
# Times the whole program converting a CSV statement of the North American split-column shape
# to QIF beside the same transactions as an SGML OFX statement, and reports peak memory above
# the program's idle footprint per transaction. Each time is the best of three runs.
# Usage: bench/csv_whole_program.sh [count]   (default: 1000000)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/default/src/app/vantelo
count=${1:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" HOME="$work"

# The same transactions in both forms: date, payee, and an amount out or in.
awk -v n="$count" -v csv="$work/statement.csv" -v ofx="$work/statement.ofx" 'BEGIN {
  print "Date,Description,Withdrawals,Deposits,Balance" > csv;
  printf "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\n\n<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><CURDEF>USD\n" > ofx;
  printf "<BANKACCTFROM><BANKID>1<ACCTID>2<ACCTTYPE>CHECKING</BANKACCTFROM><BANKTRANLIST>\n" > ofx;
  for (i = 1; i <= n; i++) {
    m = (i % 12) + 1; d = (i % 28) + 1; cents = (i * 37) % 500000; out = i % 3;
    amount = sprintf("%d.%02d", cents / 100, cents % 100);
    printf "%02d/%02d/2024,Payee number %d,%s,%s,\n", m, d, i % 997, (out ? amount : ""), (out ? "" : amount) > csv;
    printf "<STMTTRN><TRNTYPE>%s<DTPOSTED>2024%02d%02d<TRNAMT>%s%s<FITID>%d<NAME>Payee number %d</STMTTRN>\n",
      (out ? "DEBIT" : "CREDIT"), m, d, (out ? "-" : ""), amount, i, i % 997 > ofx;
  }
  printf "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n" > ofx;
}'

measure() { # "seconds cpu-seconds peak-KB" of one command: the best times of three runs and the largest peak
  local best="" bestCpu="" peak=0
  for _ in 1 2 3; do
    local start end secs cpu
    start=$(date +%s%N)
    /usr/bin/time -f "%M %U %S" -o "$work/usage" "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    secs=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", (b - a) / 1e9 }')
    cpu=$(awk '{ printf "%.2f", $2 + $3 }' "$work/usage")
    if [ -z "$best" ] || awk -v s="$secs" -v b="$best" 'BEGIN { exit !(s < b) }'; then best=$secs; fi
    if [ -z "$bestCpu" ] || awk -v s="$cpu" -v b="$bestCpu" 'BEGIN { exit !(s < b) }'; then bestCpu=$cpu; fi
    peak=$(awk -v p="$(awk '{ print $1 }' "$work/usage")" -v q="$peak" 'BEGIN { print (p > q ? p : q) }')
  done
  echo "$best $bestCpu $peak"
}

touch "$work/none.ofx"
idle=$(measure "$bin" "$work/none.ofx" "$work/none.qif" | awk '{print $3}')
# On a machine shared with other work the wall-clock time waits for the processor; the
# processor time (user and system) is the steadier figure then.
printf "%-5s %9s %9s %9s %10s %10s\n" form count seconds cpu-s peak-KB bytes/txn
for form in ofx csv; do
  read -r secs cpu peak < <(measure "$bin" "$work/statement.$form" "$work/out-$form.qif")
  perTxn=$(awk -v p="$peak" -v i="$idle" -v n="$count" 'BEGIN { printf "%.0f", (p - i) * 1024 / n }')
  printf "%-5s %9d %9s %9s %10s %10s\n" "$form" "$count" "$secs" "$cpu" "$peak" "$perTxn"
  records=$(grep -c '^\^' "$work/out-$form.qif" || true)
  [ "$records" = "$count" ] || echo "  $form: $records records written, $count expected" >&2
done
