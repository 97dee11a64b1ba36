#pragma once

#include <QString>
#include <QStringView>

// One "key=value" line of a language file.
struct TLanguageLine
{
    quint16 Key = 0;
    QString Value;

    // Key: the text before the first "=", trimmed, read as a decimal 32-bit integer (0 when it
    // is not one) and reduced to its low 16 bits, so 75539 arrives as 10003 and -1 as 65535.
    // Value: the text after the first "=", trimmed; it may itself contain "=".
    // A line without "=" gives key 0 and an empty value.
    static TLanguageLine Parse(QStringView line);
};
