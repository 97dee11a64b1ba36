/*
 * Supplies the update signing public key by decoding its stored base64 form.
 */
#include "updates/UpdatePublicKey.h"

QByteArray UpdatePublicKey() { return QByteArray::fromBase64("fl7JfLSWhkO0Xl4WJm5zES2tNqnBUbfeRlfVZjVeoEQ="); }
