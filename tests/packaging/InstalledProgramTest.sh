#!/usr/bin/env bash
# The installed program, found on the PATH as the desktop finds it: it converts a statement
# quietly, and started from its desktop entry with what a file manager hands it, it never
# takes a selected .qif for its output.
#   InstalledProgramTest.sh ROOT STATEMENT
set -euo pipefail
root=$(realpath "$1") statement=$(realpath "$2")
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"

# A private home, and no display, so that a window start ends at once.
run() {
  (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" LANG=C.UTF-8 \
    PATH="$root/usr/bin:$PATH" "$@")
}

run vantelo "$statement" "$work/checking.qif" || fail "the conversion ended with status $?"
# The sample's amounts are written with two decimals already, so they come out as they are.
expected=$(sed -n 's/^<TRNAMT>//p' "$statement" | tr -d '\r' | paste -sd' ')
written=$(sed -n 's/^T\([-0-9.,]*\)\r\{0,1\}$/\1/p' "$work/checking.qif" | tr -d '\r' | paste -sd' ')
[[ $written == "$expected" ]] || fail "amounts written: '$written', in the statement: '$expected'"

# A file manager expands the entry's Exec line: %f and %u start the program once for each
# selected file, %F and %U once with them all.
read -ra exec_words < <(sed -n 's/^Exec=//p' "$root/usr/share/applications/app.vantelo.Vantelo.desktop")
start_with() {
  local command=() word
  for word in "${exec_words[@]}"; do
    case $word in
      %[fFuU]) command+=("$@") ;;
      *) command+=("$word") ;;
    esac
  done
  local status=0
  run "${command[@]}" 2>>"$work/starts.log" || status=$?
  echo "$status" >>"$work/statuses"
}
cp "$statement" "$work/selected.ofx"
printf '!Type:Bank\nD11/03/2026\nT-42.17\nPCorner Market\n^\n' >"$work/budget.qif"
cp "$work/budget.qif" "$work/budget.qif.before"
selected=("$work/selected.ofx" "$work/budget.qif")
if [[ " ${exec_words[*]} " == *" %F "* || " ${exec_words[*]} " == *" %U "* ]]; then
  start_with "${selected[@]}"
else
  for file in "${selected[@]}"; do start_with "$file"; done
fi
cmp -s "$work/budget.qif" "$work/budget.qif.before" || fail "the selected budget.qif was overwritten"
# Each start went for the window, which a machine without a display cannot open.
while read -r status; do
  [[ $status == 1 ]] || { cat "$work/starts.log" >&2; fail "a start from the desktop entry ended with status $status"; }
done <"$work/statuses"
echo "installed program passes"
