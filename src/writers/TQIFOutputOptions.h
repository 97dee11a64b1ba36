#pragma once

#include <QString>

#include <cstdint>

// The user's output choices for one QIF file.
struct TQIFOutputOptions
{
    std::uint8_t Target = 0;
    // Stand in for an account without a type or a name.
    QString DefaultAccountType = QStringLiteral("Bank");
    QString DefaultAccountLabel = QStringLiteral("Checking");
    bool DecimalComma = false;
    int AmountDecimals = 2;
    int SharesDecimals = 6;
    bool AlwaysMarkCleared = true;
    // "Western", "Japanese" or "Hebrew"; a YNAB file is UTF-8 whatever this says.
    QString Encoding = QStringLiteral("Western");
};
