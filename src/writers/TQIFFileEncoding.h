#pragma once

#include <QByteArray>
#include <QStringView>

#include <cstdint>

// The bytes of a QIF file in the character set its target program reads.
class TQIFFileEncoding
{
public:
    // The iconv name of the character set: "UTF-8" for YNAB; for other targets "CP1255" for
    // "Hebrew", "CP932" for "Japanese" and "CP1252" (Windows Western) for "Western" or any
    // other name.
    static const char *Charset(std::uint8_t target, QStringView encodingName);

    // A YNAB file starts with the UTF-8 byte-order mark; the code-page files have none. A
    // character the code page cannot hold is written as "?".
    static QByteArray Encode(QStringView text, std::uint8_t target, QStringView encodingName);
};
