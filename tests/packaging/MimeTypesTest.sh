#!/usr/bin/env bash
# The installed statement types, built into a MIME database the way the package's trigger
# does, and looked up the way a GNOME file manager does (xdg-mime through GIO): each
# extension in both letter cases, and an OFX file without one.
#   MimeTypesTest.sh ROOT SGML_STATEMENT XML_STATEMENT
set -euo pipefail
root=$1 sgml=$2 xml=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/share/mime" "$work/home" "$work/files"
cp -r "$root/usr/share/mime/packages" "$work/share/mime/"

remarks=$(XDG_DATA_HOME=$work/home XDG_DATA_DIRS=$work/share update-mime-database "$work/share/mime" 2>&1) \
  || fail "update-mime-database: $remarks"
[[ -z $remarks ]] || fail "update-mime-database: $remarks"

filetype() {
  XDG_CURRENT_DESKTOP=GNOME XDG_DATA_HOME=$work/home XDG_DATA_DIRS=$work/share:/usr/share \
    xdg-mime query filetype "$1"
}

printf '!Type:Bank\nD11/03/2026\nT-42.17\nPCorner Market\n^\n' >"$work/qif"
failures=0
check() {
  local file=$1 expected=$2 found
  found=$(filetype "$file")
  if [[ $found != "$expected" ]]; then
    echo "FAIL: ${file##*/} is '$found', expected $expected" >&2
    failures=$((failures + 1))
  fi
}
for pair in ofx:application/x-ofx qfx:application/vnd.intu.qfx qbo:application/vnd.intu.qbo \
            qif:application/x-qw; do
  extension=${pair%%:*} type=${pair#*:}
  source=$sgml
  [[ $extension == qif ]] && source=$work/qif
  for name in "statement.$extension" "STATEMENT.${extension^^}"; do
    cp "$source" "$work/files/$name"
    check "$work/files/$name" "$type"
  done
done
# Saved by a browser without its extension, the statement is still known by its first lines.
cp "$sgml" "$work/files/download"
check "$work/files/download" application/x-ofx
cp "$xml" "$work/files/download-xml"
check "$work/files/download-xml" application/x-ofx
((failures == 0)) || exit 1
echo "statement types pass"
