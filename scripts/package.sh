#!/usr/bin/env bash
# Builds the Debian package build/package/vantelo_<version>_<architecture>.deb and checks it
# with lintian, which fails the script on an error and lists its warnings.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --packaging
build=build/package
# Debian's build flags, as its own packages get them: stack protector, fortified functions,
# read-only relocations, and source paths made relative in the debug information.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVANTELO_BENCH=OFF -DVANTELO_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DCMAKE_MODULE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" --target vantelo vantelo_documents -j "$(nproc)"
rm -f "$build"/vantelo_*.deb
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/vantelo_*.deb)
lintian --fail-on error --display-info "$deb"
echo "$deb"
