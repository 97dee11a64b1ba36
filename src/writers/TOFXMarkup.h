#pragma once

#include "writers/TOFXOutputOptions.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

// The elements of an OFX file as bytes. In SGML (1.0.2) a leaf element is left unclosed, as
// the 1.0.2 specification writes it; in XML every element is closed. Values are escaped ("&",
// "<", ">"), a line break inside one becomes a space, and they are encoded in the file's
// character set. With a drain, the bytes go to it a piece at a time, so that a large file never
// sits in memory whole.
class TOFXMarkup
{
public:
    enum class TCharset : std::uint8_t
    {
        Utf8,
        Windows1252
    };
    using TDrain = std::function<bool(QByteArrayView)>;

    TOFXMarkup(TOFXVersion version, TCharset charset, TDrain drain = {});

    // Whether code page 1252 holds every character of the text.
    static bool FitsWindows1252(QStringView text);

    // Defined here so that each call's tag is a constant a compiler copies without a call: a
    // million records are mostly tags.
    void Open(std::string_view tag)
    {
        char *out = room(tag.size() + 4);
        *out++ = '<';
        out = put(out, tag);
        *out++ = '>';
        written(put(out, LineEnd));
    }
    void Close(std::string_view tag)
    {
        char *out = room(tag.size() + 5);
        *out++ = '<';
        *out++ = '/';
        out = put(out, tag);
        *out++ = '>';
        written(put(out, LineEnd));
    }
    void Leaf(std::string_view tag, QStringView value)
    {
        char *out = room(2 * tag.size() + 7 + MaxBytesPerUnit * std::size_t(value.size()));
        *out++ = '<';
        out = put(out, tag);
        *out++ = '>';
        out = putValue(out, value);
        written(putLeafEnd(out, tag));
    }
    // A value that is ASCII and needs no escaping: numbers, dates, codes.
    void AsciiLeaf(std::string_view tag, std::string_view value)
    {
        char *out = room(2 * tag.size() + 7 + value.size());
        *out++ = '<';
        out = put(out, tag);
        *out++ = '>';
        out = put(out, value);
        written(putLeafEnd(out, tag));
    }
    // Text as it stands, such as the file's header.
    void Raw(std::string_view text) { written(put(room(text.size()), text)); }

    // Hands the bytes written so far to the drain when enough wait; false once the drain failed.
    bool DrainSome();
    // Hands every waiting byte to the drain; false when the drain failed at any time.
    bool Flush();
    // The bytes not drained, all of them when there is no drain.
    QByteArrayView Bytes() const { return QByteArrayView(FBytes.data(), FSize); }

private:
    // Room for `bytes` more bytes, written at the returned place and then counted with
    // `written`: a million records go into one buffer without a check per character.
    char *room(std::size_t bytes)
    {
        if (FBytes.size() - FSize < bytes)
            grow(bytes);
        return FBytes.data() + FSize;
    }
    void grow(std::size_t bytes);
    void written(const char *end) { FSize = std::size_t(end - FBytes.data()); }
    static char *put(char *out, std::string_view text)
    {
        std::memcpy(out, text.data(), text.size());
        return out + text.size();
    }
    char *putValue(char *out, QStringView value) const;
    static char *putUtf8(char *out, char32_t codePoint);
    char *putLeafEnd(char *out, std::string_view tag) const
    {
        if (FVersion == TOFXVersion::Xml220) {
            *out++ = '<';
            *out++ = '/';
            out = put(out, tag);
            *out++ = '>';
        }
        return put(out, LineEnd);
    }

    static constexpr std::string_view LineEnd = "\r\n";
    // The most one UTF-16 code unit of a value becomes: "&amp;".
    static constexpr std::size_t MaxBytesPerUnit = 5;

    TOFXVersion FVersion;
    TCharset FCharset;
    TDrain FDrain;
    std::vector<char> FBytes;
    std::size_t FSize = 0;
    bool FDrainFailed = false;
};
