#pragma once

#include <QByteArray>
#include <QString>

// Turns a CSV statement's bytes into UTF-8 text. "auto": a byte-order mark decides (and is
// dropped); else UTF-8 when the bytes are valid UTF-8; else the single-byte code page that
// ICU's charset detector finds likeliest, ISO-8859-1 being read as windows-1252 (which only
// adds characters where ISO-8859-1 has control codes no statement holds). Any other setting
// names the charset.
class TCsvTextDecoder
{
public:
    TCsvTextDecoder() = delete;

    static QByteArray ToUtf8(const QByteArray &bytes, const QString &encoding);
    // The charset "auto" takes for bytes without a byte-order mark that are not UTF-8.
    static QString GuessSingleByteCharset(const QByteArray &bytes);
};
