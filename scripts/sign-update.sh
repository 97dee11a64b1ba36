#!/usr/bin/env bash
# Prepares a release for the program's update check: the archive with the new program and the
# update information file that names its version and carries the archive's signature.
#
#   scripts/sign-update.sh PROGRAM VERSION DESCRIPTION PRIVATE_KEY OUTPUT_FOLDER
#       writes OUTPUT_FOLDER/vantelo.zip (PROGRAM as the entry "Vantelo") and
#       OUTPUT_FOLDER/vantelo.inf ("version=", "description=" and "signature=" lines)
#   scripts/sign-update.sh --public-key PRIVATE_KEY
#       prints the key's public half as the program holds it (src/updates/UpdatePublicKey.cpp)
#
# PRIVATE_KEY is an Ed25519 key in PEM form, made once with
#   openssl genpkey -algorithm ed25519 -out vantelo-update-signing.pem
# and kept outside the repository: whoever holds it can make every installed program run
# their code. The signature is Ed25519 over the archive's bytes, in base64.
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

for tool in openssl zip base64; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done
[[ -f $program ]] || fail "no program file at $program"
[[ -f $key ]] || fail "no private key at $key"
[[ -n $version ]] || fail "the version is empty"
# The information file is read line by line: a line break in a value would start a new line
# that programs in use would take as a name of its own.
[[ $version != *[$'\r\n']* ]] || fail "the version must be one line"
[[ $description != *[$'\r\n']* ]] || fail "the description must be one line"
repository=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)
key_folder=$(cd "$(dirname "$key")" && pwd -P)
[[ $key_folder/ != "$repository"/* ]] || fail "keep the private key outside the repository"
[[ $(openssl pkey -in "$key" -noout -text 2>/dev/null | head -1) == *ED25519* ]] \
  || fail "$key is not an Ed25519 private key"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program takes the entry named like the downloaded archive ("Vantelo.zip") without its
# extension.
install -m 0755 "$program" "$work/Vantelo"
(cd "$work" && zip -q -X -9 vantelo.zip Vantelo)
openssl pkeyutl -sign -inkey "$key" -rawin -in "$work/vantelo.zip" -out "$work/signature"
openssl pkey -in "$key" -pubout -out "$work/public.pem"
openssl pkeyutl -verify -pubin -inkey "$work/public.pem" -rawin -in "$work/vantelo.zip" \
  -sigfile "$work/signature" >/dev/null || fail "the signature does not verify"
signature=$(base64 -w0 "$work/signature")

printf 'version=%s\ndescription=%s\nsignature=%s\n' "$version" "$description" "$signature" >"$work/vantelo.inf"
mkdir -p "$output"
mv "$work/vantelo.zip" "$work/vantelo.inf" "$output/"
echo "wrote $output/vantelo.zip and $output/vantelo.inf"
echo "signed with the key whose public half is $(public_key "$key")"
