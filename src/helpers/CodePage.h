#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Conversions between QString and the legacy code pages that statements and target programs
// use. Charset names are iconv names ("CP1252", "CP932", "CP1255", "UTF-8"...).

// A character the code page cannot hold is written as "?", as the Windows converters do.
// An unknown charset gives an empty array and *ok = false.
QByteArray EncodeToCharset(QStringView text, const char *charset, bool *ok = nullptr);

// A byte that does not decode is taken as the Latin-1 character of the same value, which is
// what Windows does for the unassigned bytes of code page 1252.
QString DecodeFromCharset(QByteArrayView bytes, const char *charset);

// A whole file's text in the code page as UTF-8. The code pages keep ASCII as it is, and nearly
// all of a statement is ASCII: all-ASCII bytes come back as they are, without a copy (the
// result then refers to them), and otherwise only the stretches with other bytes are decoded,
// each ending at a line break so that none splits a character. Decoding the whole text at once
// would hold it in UTF-16 too.
QByteArray Utf8FromCharset(QByteArrayView bytes, const char *charset);

bool IsAscii(QByteArrayView bytes);
bool IsValidUtf8(QByteArrayView bytes);

// The "system ANSI code page" on Linux: a single-byte locale charset as it is; for a UTF-8
// or plain ASCII locale, UTF-8 when the bytes are valid UTF-8, else Windows-1252.
QString DecodeSystemAnsi(QByteArrayView bytes);
// Whether the system ANSI code page reads valid UTF-8 as UTF-8 (a UTF-8 or plain ASCII locale).
bool SystemAnsiReadsUtf8();
// The same reading as UTF-8. ASCII, and UTF-8 read as UTF-8, come back as they are, without
// a copy.
QByteArray SystemAnsiToUtf8(QByteArray bytes);
