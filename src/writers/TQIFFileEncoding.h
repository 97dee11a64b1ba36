#pragma once

#include <QByteArray>
#include <QStringView>

#include <cstdint>

// The character set a target program reads QIF files in: UTF-8 with a byte-order mark for
// YNAB; for the others the user's choice, "Hebrew" code page 1255, "Japanese" code page 932
// and "Western" (or any other name) Windows code page 1252, without byte-order mark. A
// character the code page cannot hold is written as "?".
class TQIFFileEncoding
{
public:
    TQIFFileEncoding(std::uint8_t target, QStringView encodingName);

    // The iconv name: "UTF-8", "CP1255", "CP932" or "CP1252".
    const char *Charset() const { return FCharset; }
    QByteArray ByteOrderMark() const;
    // Appends the encoded text, without byte-order mark; text split at line ends encodes to
    // the same bytes as the whole.
    void Append(QByteArray &bytes, QStringView text) const;

    // The bytes of a whole file, byte-order mark included.
    static QByteArray Encode(QStringView text, std::uint8_t target, QStringView encodingName);

private:
    const char *FCharset;
    bool FUtf8;
};
