#pragma once

#include "writers/TQIFOutputOptions.h"

#include <QString>
#include <QStringList>

class TStorage;

// The output choices of the settings column as they are stored between runs.
struct TOutputSettings
{
    static inline const QStringList DefaultDateFormats{QStringLiteral("MM/DD'YYYY"), QStringLiteral("MM/DD/YYYY"),
                                                       QStringLiteral("DD/MM/YYYY"), QStringLiteral("YYYY-MM-DD")};
    static inline const QStringList Encodings{QStringLiteral("Western"), QStringLiteral("Japanese"),
                                              QStringLiteral("Hebrew")};

    TQIFOutputOptions Options;
    QString DateFormat = DefaultDateFormats.front();
    QStringList DateFormatList = DefaultDateFormats;
    bool OpenAfterSave = false;
    QStringList PayeeMapping;

    // Values that are missing or do not read as their kind keep their defaults.
    static TOutputSettings Read(const TStorage &storage);
    // Stores the choices the settings column shows, each flushed at once, in the order a
    // closing window writes them. The payee mapping is the window's to store.
    void Write(TStorage &storage) const;
};
