#!/usr/bin/env bash
# Installs every Debian package that building, testing, fuzzing and benchmarking Vantelo needs;
# with --packaging, also what scripts/package.sh needs to check the package it builds.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git clang-format
  clang libclang-rt-dev
  qt6-base-dev qt6-base-dev-tools
  # Qt's own texts (message box buttons, file dialogs) in the user's language.
  qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  libsimpleini-dev libicu-dev
  libcurl4-openssl-dev zlib1g-dev libssl-dev
  # The memory of converted transactions.
  libsqlite3-dev
  zip
  libcpp-httplib-dev openssl
  libmimalloc-dev
  ofx time
  # The install tests read the installed files with the desktop's own tools: desktop-file-validate,
  # appstreamcli, update-mime-database, xdg-mime (which asks GIO's gio) and groff.
  desktop-file-utils appstream shared-mime-info xdg-utils libglib2.0-bin groff-base
  # The window tests measure text; a machine without any font would measure nothing.
  fonts-dejavu-core
)
if [[ ${1:-} == --packaging ]]; then
  packages+=(lintian)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
