#!/usr/bin/env bash
# Prepares a release for the program's update check: the archive with the new program and the
# update information file that names its version and carries the signed manifest.
#
#   scripts/sign-update.sh PROGRAM VERSION DESCRIPTION PRIVATE_KEY OUTPUT_FOLDER
#       writes OUTPUT_FOLDER/vantelo.zip (PROGRAM as the entry "Vantelo") and
#       OUTPUT_FOLDER/vantelo.inf: "version=", "description=", the manifest lines "archive=",
#       "size=", "sha256=", "signed=" with "manifest-signature=", and "signature=" (the archive's
#       own signature, which only versions before the manifest check)
#   scripts/sign-update.sh --public-key PRIVATE_KEY
#       prints the key's public half as the program holds it (src/updates/UpdatePublicKey.cpp)
#
# PRIVATE_KEY is an Ed25519 key in PEM form, made once with
#   openssl genpkey -algorithm ed25519 -out vantelo-update-signing.pem
# and kept outside the repository: whoever holds it can make every installed program run
# their code. The manifest signature is Ed25519, in base64, over these lines, each ending in a
# line feed: "vantelo-update-manifest", then "version=", "archive=", "size=", "sha256=" and
# "signed=" with the values of the information file.
set -euo pipefail

fail() {
  echo "sign-update: $*" >&2
  exit 1
}

public_key() {
  # The DER form of an Ed25519 public key ends with the 32 raw key bytes.
  openssl pkey -in "$1" -pubout -outform DER | tail -c 32 | base64 -w0
  echo
}

if [[ ${1:-} == --public-key ]]; then
  [[ $# -eq 2 ]] || fail "usage: sign-update.sh --public-key PRIVATE_KEY"
  public_key "$2"
  exit 0
fi

[[ $# -eq 5 ]] || fail "usage: sign-update.sh PROGRAM VERSION DESCRIPTION PRIVATE_KEY OUTPUT_FOLDER"
program=$1 version=$2 description=$3 key=$4 output=$5

for tool in openssl zip base64 sha256sum; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done
[[ -f $program ]] || fail "no program file at $program"
[[ -f $key ]] || fail "no private key at $key"
# Numbers and dots only: the program refuses any other version.
[[ $version =~ ^[0-9]{1,9}(\.[0-9]{1,9}){0,7}$ ]] || fail "the version must be numbers separated by dots"
# The information file is read line by line: a line break in a value would start a new line
# that programs in use would take as a name of its own.
[[ $description != *[$'\r\n']* ]] || fail "the description must be one line"
repository=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)
key_folder=$(cd "$(dirname "$key")" && pwd -P)
[[ $key_folder/ != "$repository"/* ]] || fail "keep the private key outside the repository"
[[ $(openssl pkey -in "$key" -noout -text 2>/dev/null | head -1) == *ED25519* ]] \
  || fail "$key is not an Ed25519 private key"

# A setup run reads the version the program file carries, not the one the manifest names.
LC_ALL=C grep -qaF "$(printf '\177vantelo-program-version:%s\177' "$version")" "$program" \
  || fail "$program is not a build of version $version"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program takes the entry named like the downloaded archive ("Vantelo.zip") without its
# extension.
install -m 0755 "$program" "$work/Vantelo"
(cd "$work" && zip -q -X -9 vantelo.zip Vantelo)
size=$(stat -c %s "$work/vantelo.zip")
sha256=$(sha256sum "$work/vantelo.zip" | cut -d ' ' -f 1)
signed=$(date -u +%Y-%m-%dT%H:%M:%SZ)
printf 'vantelo-update-manifest\nversion=%s\narchive=vantelo.zip\nsize=%s\nsha256=%s\nsigned=%s\n' \
  "$version" "$size" "$sha256" "$signed" >"$work/manifest"
openssl pkey -in "$key" -pubout -out "$work/public.pem"
# Signs one file and checks the signature with the public half before it is used.
sign() {
  openssl pkeyutl -sign -inkey "$key" -rawin -in "$1" -out "$1.signature"
  openssl pkeyutl -verify -pubin -inkey "$work/public.pem" -rawin -in "$1" -sigfile "$1.signature" >/dev/null \
    || fail "the signature of $(basename "$1") does not verify"
  base64 -w0 "$1.signature"
}
manifest_signature=$(sign "$work/manifest")
archive_signature=$(sign "$work/vantelo.zip")

printf 'version=%s\ndescription=%s\narchive=vantelo.zip\nsize=%s\nsha256=%s\nsigned=%s\nmanifest-signature=%s\nsignature=%s\n' \
  "$version" "$description" "$size" "$sha256" "$signed" "$manifest_signature" "$archive_signature" >"$work/vantelo.inf"
mkdir -p "$output"
mv "$work/vantelo.zip" "$work/vantelo.inf" "$output/"
echo "wrote $output/vantelo.zip and $output/vantelo.inf"
echo "signed with the key whose public half is $(public_key "$key")"
