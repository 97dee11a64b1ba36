#pragma once

#include "updates/TUpdateInformation.h"
#include "updates/TVersionNumber.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <optional>

// What the maker signs for a release: the version, the archive's file name, size and SHA-256,
// and when it was signed. Signing these rather than the archive's bytes alone ties the offered
// version to the archive, so that no server can offer an old signed archive as a new version.
class TUpdateManifest
{
public:
    TVersionNumber Version;
    QString VersionText;
    QString Archive;
    qint64 Size = 0;
    // Raw, 32 bytes.
    QByteArray Sha256;
    QDateTime Signed;

    // The manifest of an information file whose manifest lines are well formed and whose
    // manifest signature verifies with publicKey; nothing otherwise.
    static std::optional<TUpdateManifest> Verify(const TUpdateInformation &information, QByteArrayView publicKey);

    // The bytes the maker signs, built from the information file's lines as they stand. The
    // first line keeps a signature over them from passing for one over anything else.
    static QByteArray SignedText(const TUpdateInformation &information);
};
