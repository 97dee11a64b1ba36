#pragma once

#include "readers/TCsvProfile.h"

#include <QByteArray>
#include <QString>

// Makes a profile for a CSV statement that no profile names: the delimiter, the header line,
// the date column, one signed amount column or a pair of in and out columns (each row filling
// one of them), and the payee, with the memo when another text column is there. Used only when
// the columns leave no doubt.
class TCsvAutoDetect
{
public:
    TCsvAutoDetect() = delete;

    // The name such a profile is reported under.
    static QString ProfileName();
    // False with the reason (in the user's language) when the columns cannot be told apart.
    static bool Detect(const QByteArray &bytes, TCsvProfile &profile, QString &reason);
};
