/*
 * Checks the manifest signature over a fixed text built from the version, archive, size, SHA-256
 * and signing-time lines, and only then parses those lines strictly into a TUpdateManifest. Each
 * helper accepts one exact form and returns nothing for anything else, so a signed but oddly
 * written value still fails.
 */
#include "updates/TUpdateManifest.h"

#include "updates/UpdateSignature.h"

#include <QRegularExpression>

namespace {

constexpr qsizetype Sha256Size = 32;

std::optional<qint64> sizeOf(const QString &text)
{
    // A positive decimal of at most 15 digits with no leading zero, so toLongLong cannot overflow
    // qint64; "0" and "007" fail.
    static const QRegularExpression digits(QStringLiteral("^[1-9][0-9]{0,14}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    return text.toLongLong();
}

std::optional<QByteArray> sha256Of(const QString &text)
{
    // Lower-case hex only, exactly 64 digits, which fromHex turns into 32 bytes.
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    if (!hex.match(text).hasMatch())
        return std::nullopt;
    return QByteArray::fromHex(text.toLatin1());
}

// As the maker's script writes it: UTC, to the second.
std::optional<QDateTime> signingTimeOf(const QString &text)
{
    // The pattern demands this exact form with a final Z, and isValid then rejects impossible
    // values such as month 13.
    static const QRegularExpression stamp(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z$"));
    const QDateTime time = QDateTime::fromString(text, Qt::ISODate);
    if (!stamp.match(text).hasMatch() || !time.isValid())
        return std::nullopt;
    return time;
}

} // namespace

QByteArray TUpdateManifest::SignedText(const TUpdateInformation &information)
{
    // The multi-argument arg fills all five places in one pass, so a value that itself contains
    // "%2" is not substituted again.
    return QStringLiteral("vantelo-update-manifest\nversion=%1\narchive=%2\nsize=%3\nsha256=%4\nsigned=%5\n")
        .arg(information.Version, information.Archive, information.Size, information.Sha256, information.Signed)
        .toUtf8();
}

std::optional<TUpdateManifest> TUpdateManifest::Verify(const TUpdateInformation &information, QByteArrayView publicKey)
{
    // The signature is checked over the raw lines before anything is parsed, so parsing never
    // changes what was signed.
    if (!IsSignedBy(SignedText(information), information.ManifestSignature, publicKey))
        return std::nullopt;
    const std::optional<TVersionNumber> version = TVersionNumber::Parse(information.Version);
    const std::optional<qint64> size = sizeOf(information.Size);
    const std::optional<QByteArray> sha256 = sha256Of(information.Sha256);
    const std::optional<QDateTime> signedAt = signingTimeOf(information.Signed);
    if (!version || information.Archive.isEmpty() || !size || !sha256 || sha256->size() != Sha256Size || !signedAt)
        return std::nullopt;
    return TUpdateManifest { *version, information.Version, information.Archive, *size, *sha256, *signedAt };
}
