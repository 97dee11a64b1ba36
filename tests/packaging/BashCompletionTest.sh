#!/usr/bin/env bash
# The installed completion in a plain bash (bash-completion's helpers are not needed): the
# statements and QIF files in any letter case, folders, and for the first word the profiles
# of the CSV Mappings folder.
#   BashCompletionTest.sh ROOT
set -euo pipefail
root=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
touch a.ofx B.OFX c.Qfx d.qbo e.QIF "with space.ofx" notes.txt statement.ofx.bak
mkdir folder
mkdir -p "config/Halverd/CSV Mappings"
touch "config/Halverd/CSV Mappings/My Bank.csvmap"

complete_at() {
  XDG_CONFIG_HOME=$work/config bash --norc --noprofile -c '
    source "$1"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
    _vantelo
    printf "%s\n" "${COMPREPLY[@]}" | sort' \
    complete "$root/usr/share/bash-completion/completions/vantelo" "$@"
}
expect() {
  local description=$1 expected=$2 found
  shift 2
  found=$(complete_at "$@" | paste -sd'|')
  [[ $found == "$expected" ]] || { echo "FAIL: $description: got '$found', expected '$expected'" >&2; exit 1; }
}
export LC_ALL=C
expect "first word" "B.OFX|My Bank|a.ofx|c.Qfx|config|d.qbo|e.QIF|folder|with space.ofx" vantelo ""
expect "later word" "B.OFX|a.ofx|c.Qfx|config|d.qbo|e.QIF|folder|with space.ofx" vantelo a.ofx ""
expect "prefix" "with space.ofx" vantelo a.ofx wi
expect "options" "--help|--new-only|--report|--version" vantelo --
echo "completion passes"
