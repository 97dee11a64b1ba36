/*
 * Tests IsSignedBy, which checks a base64 signature of a byte array against a held public key.
 * Each TSignatureCase builds both the signature and the held key from one fresh TSigningKey, the
 * maker. Only the Good row pairs the maker's signature of the exact bytes with the maker's key.
 * Every other row spoils one of the three inputs and must not verify.
 */
#include "TSigningKey.h"

#include "updates/UpdateSignature.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// The same fixed bytes are passed to IsSignedBy in every row, so a row that signs any other bytes
// must fail.
const QByteArray Archive = QByteArray("PK\x03\x04 archive bytes ").repeated(50);

struct TSignatureCase
{
    const char *Name;
    // Given the maker's key and the archive: the signature and the key the program holds.
    std::function<QString(const TSigningKey &maker)> Signature;
    std::function<QByteArray(const TSigningKey &maker)> HeldKey;
    bool Verifies;
};

void PrintTo(const TSignatureCase &signature, std::ostream *stream) { *stream << signature.Name; }

QByteArray makersKey(const TSigningKey &maker) { return maker.PublicKey(); }

QString makersSignature(const TSigningKey &maker) { return maker.Sign(Archive); }

class UpdateSignature : public testing::TestWithParam<TSignatureCase>
{
};

TEST_P(UpdateSignature, VerifiesOnlyTheMakersSignatureOfTheseBytes)
{
    const TSignatureCase &signature = GetParam();
    // A new key is made for each run, so no row can depend on a fixed key.
    const TSigningKey maker;
    EXPECT_EQ(IsSignedBy(Archive, signature.Signature(maker), signature.HeldKey(maker)), signature.Verifies);
}

// A trailing blank and a truncated text are refused rather than trimmed or padded. A held key one
// byte too long fails just as a missing one does.
INSTANTIATE_TEST_SUITE_P(Signatures, UpdateSignature,
    testing::Values(TSignatureCase { "Good", makersSignature, makersKey, true },
        TSignatureCase { "OfOtherBytes",
            [](const TSigningKey &maker) { return maker.Sign(Archive.left(Archive.size() - 1)); }, makersKey, false },
        TSignatureCase {
            "ByAnotherKey", [](const TSigningKey &) { return TSigningKey().Sign(Archive); }, makersKey, false },
        TSignatureCase { "OneBitChanged",
            [](const TSigningKey &maker) {
                // Flips the lowest bit of the byte at index 10 of the decoded signature, then
                // encodes it again. The text stays valid base64 and only the signature content
                // differs.
                QByteArray raw = QByteArray::fromBase64(maker.Sign(Archive).toLatin1());
                raw[10] = char(raw[10] ^ 1);
                return QString::fromLatin1(raw.toBase64());
            },
            makersKey, false },
        TSignatureCase { "Missing", [](const TSigningKey &) { return QString(); }, makersKey, false },
        TSignatureCase { "NotBase64", [](const TSigningKey &maker) { return maker.Sign(Archive).replace(0, 1, u'*'); },
            makersKey, false },
        TSignatureCase { "WithATrailingBlank", [](const TSigningKey &maker) { return maker.Sign(Archive) + u' '; },
            makersKey, false },
        TSignatureCase {
            "TooShort", [](const TSigningKey &maker) { return maker.Sign(Archive).left(40); }, makersKey, false },
        TSignatureCase { "HeldKeyOfAnotherSize", makersSignature,
            [](const TSigningKey &maker) { return maker.PublicKey() + '\0'; }, false },
        TSignatureCase { "NoHeldKey", makersSignature, [](const TSigningKey &) { return QByteArray(); }, false }),
    [](const testing::TestParamInfo<TSignatureCase> &info) { return std::string(info.param.Name); });

} // namespace
