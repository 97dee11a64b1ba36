#pragma once

#include <QChar>
#include <QString>

// Reads an amount as banks print it: currency signs, thousands separators of any country,
// trailing minus, parentheses, debit and credit markers. Uses the system decimal separator
// from FormatSettings(). Gives false and 0 for a text that is not an amount.
bool TryStrToAmount(const QString &text, double &value);
double StrToAmount(const QString &text);
// The same with a decimal separator of the caller's choice, for a text whose separator is
// known (a file this program wrote).
bool TryStrToAmount(const QString &text, QChar decimalSeparator, double &value);
