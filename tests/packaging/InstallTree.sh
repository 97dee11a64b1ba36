#!/usr/bin/env bash
# Installs a build under /usr inside an emptied ROOT, as the package lays it out.
#   InstallTree.sh CMAKE BUILD_DIR ROOT
set -euo pipefail
cmake=$1 build=$2 root=$3
rm -rf "$root"
DESTDIR=$root "$cmake" --install "$build" --prefix /usr
