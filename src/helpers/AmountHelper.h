#pragma once

#include <QString>

// Reads an amount as banks print it: currency signs, thousands separators of any country,
// trailing minus, parentheses, debit and credit markers. Uses the system decimal separator
// from FormatSettings(). Gives false and 0 for a text that is not an amount.
bool TryStrToAmount(const QString &text, double &value);
double StrToAmount(const QString &text);
