#!/usr/bin/env bash
# The desktop entry, the AppStream data and the manual page as the installed tree holds them:
# valid for the tools that read them, pointing at files that are there, and on the version
# being built.
#   DesktopFilesTest.sh ROOT VERSION
set -euo pipefail
root=$1 version=$2
share=$root/usr/share
id=app.vantelo.Vantelo
fail() { echo "FAIL: $*" >&2; exit 1; }

# Warnings leave the status at 0, and a desktop acts on them all the same.
remarks=$(desktop-file-validate "$share/applications/$id.desktop" 2>&1) || fail "$remarks"
[[ -z $remarks ]] || fail "desktop-file-validate: $remarks"
# Over the tree, so that the AppStream data is also checked against the desktop entry it
# names as its launchable.
appstreamcli validate-tree --no-net --explain "$root/usr" || fail "appstreamcli validate-tree"

# The programs and icons the entry names must be installed: a menu leaves out an entry whose
# TryExec is missing and shows a blank for a missing icon.
desktop_value() { sed -n "s/^$1=//p" "$share/applications/$id.desktop"; }
[[ -x $root/usr/bin/$(desktop_value TryExec) ]] || fail "TryExec names no installed program"
icon=$(desktop_value Icon)
[[ -f $share/icons/hicolor/scalable/apps/$icon.svg ]] || fail "no scalable icon $icon"
for size in 16 24 32 48 64 128 256; do
  png=$share/icons/hicolor/${size}x$size/apps/$icon.png
  [[ -f $png ]] || fail "no $png"
  # Width and height, big-endian, at bytes 16..23 of the PNG header.
  read -r width height < <(od -An -tu1 -j16 -N8 "$png" \
    | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [[ $width == "$size" && $height == "$size" ]] || fail "$png is ${width}x$height"
done

# A new version needs a new release entry in the AppStream data and a new manual page.
newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$share/metainfo/$id.metainfo.xml" | head -n1)
[[ $newest == "$version" ]] || fail "newest AppStream release is $newest, the build is $version"
manual=$(zcat "$share/man/man1/vantelo.1.gz")
[[ $(sed -n 1p <<<"$manual") == ".TH VANTELO 1 "*" \"Vantelo $version\" "* ]] \
  || fail "manual page is not for $version"

# As lintian reads manual pages: any remark from groff counts.
remarks=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z <<<"$manual" 2>&1) || fail "$remarks"
[[ -z $remarks ]] || fail "groff: $remarks"
echo "desktop files of $version pass"
