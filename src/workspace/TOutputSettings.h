#pragma once

#include "writers/TOFXOutputOptions.h"
#include "writers/TOutputFormat.h"
#include "writers/TQIFOutputOptions.h"

#include <QString>
#include <QStringList>

#include <vector>

class TStorage;

// The output choices of the settings column as they are stored between runs.
struct TOutputSettings
{
    static inline const QStringList DefaultDateFormats { QStringLiteral("MM/DD'YYYY"), QStringLiteral("MM/DD/YYYY"),
        QStringLiteral("DD/MM/YYYY"), QStringLiteral("YYYY-MM-DD") };
    static inline const QStringList Encodings { QStringLiteral("Western"), QStringLiteral("Japanese"),
        QStringLiteral("Hebrew") };

    TOutputFormat Format = TOutputFormat::Qif;
    // The form of OFX files; QFX and QBO files are always 1.0.2.
    TOFXVersion OfxVersion = TOFXVersion::Sgml102;
    // The institution fields of QFX and QBO files, one entry per account ID.
    std::vector<TOFXInstitution> Institutions;
    // For the QIF format; the OFX family uses only the default account name and type.
    TQIFOutputOptions Options;
    QString DateFormat = DefaultDateFormats.front();
    QStringList DateFormatList = DefaultDateFormats;
    bool OpenAfterSave = false;
    QStringList PayeeMapping;

    const TOFXInstitution *InstitutionFor(const QString &accountId) const;
    // Replaces the entry of the same account ID, or adds one; an entry that cannot be written
    // is refused, and its problem returned.
    TOFXInstitution::TProblem SetInstitution(const TOFXInstitution &institution);

    // Values that are missing or do not read as their kind keep their defaults.
    static TOutputSettings Read(const TStorage &storage);
    // Stores the choices the settings column shows, each flushed at once, in the order a
    // closing window writes them. The payee mapping is the window's to store.
    void Write(TStorage &storage) const;
};
