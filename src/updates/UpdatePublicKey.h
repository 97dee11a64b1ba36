#pragma once

#include <QByteArray>

// The maker's Ed25519 public key (raw, 32 bytes) that every update archive must be signed with.
// It is the one place to change when the maker's signing key changes; scripts/sign-update.sh
// --public-key prints the value for a private key.
QByteArray UpdatePublicKey();
