#include "writers/TOFXMarkup.h"

#include "helpers/NarrowAscii.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr qsizetype DrainThreshold = 256 * 1024;

// The ASCII characters a value cannot hold as they stand: markup and line breaks.
constexpr std::array<bool, 0x80> NeedsCare = [] {
    std::array<bool, 0x80> care {};
    for (const char c : { '&', '<', '>', '\r', '\n' })
        care[std::size_t(c)] = true;
    return care;
}();

// Code page 1252 at 0x80..0x9F; 0 marks the five unassigned bytes.
constexpr std::array<char16_t, 32> Windows1252High { 0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6,
    0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC,
    0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178 };

// The byte of a character in code page 1252; 0 when the code page has none.
char windows1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (std::size_t i = 0; i < Windows1252High.size(); ++i) {
        if (Windows1252High[i] == c && c != 0)
            return char(0x80 + i);
    }
    return 0;
}

} // namespace

TOFXMarkup::TOFXMarkup(TOFXVersion version, TCharset charset, TDrain drain)
    : FVersion(version)
    , FCharset(charset)
    , FDrain(std::move(drain))
    , FBytes(std::size_t(DrainThreshold) + 4096)
{
}

bool TOFXMarkup::FitsWindows1252(QStringView text)
{
    // Nearly every text is ASCII: the bits of all its characters together decide those.
    const char16_t *const begin = text.utf16();
    const char16_t *const end = begin + text.size();
    char16_t bits = 0;
    for (const char16_t *c = begin; c != end; ++c)
        bits |= *c;
    return bits < 0x80 || std::all_of(begin, end, [](char16_t c) { return c < 0x80 || windows1252Byte(c) != 0; });
}

void TOFXMarkup::grow(std::size_t bytes) { FBytes.resize(std::max(2 * FBytes.size(), FSize + bytes)); }

char *TOFXMarkup::putValue(char *out, QStringView value) const
{
    // Nearly every value is ASCII without markup or line breaks: it is copied a byte per
    // character while being checked. Any other value is written again below, over that copy.
    if (NarrowPlainAscii<u'&', u'<', u'>', u'\r', u'\n'>(out, value.utf16(), value.size()))
        return out + value.size();
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        if (c < 0x80 && !NeedsCare[c])
            *out++ = char(c);
        else if (c == u'&')
            out = put(out, "&amp;");
        else if (c == u'<')
            out = put(out, "&lt;");
        else if (c == u'>')
            out = put(out, "&gt;");
        else if (c == u'\r' || c == u'\n')
            *out++ = ' ';
        else if (FCharset == TCharset::Windows1252)
            *out++ = windows1252Byte(c) ? windows1252Byte(c) : '?';
        else if (QChar::isHighSurrogate(c) && i + 1 < value.size() && value[i + 1].isLowSurrogate())
            out = putUtf8(out, QChar::surrogateToUcs4(c, value[++i].unicode()));
        else
            out = putUtf8(out, QChar::isSurrogate(c) ? U'\uFFFD' : char32_t(c));
    }
    return out;
}

char *TOFXMarkup::putUtf8(char *out, char32_t codePoint)
{
    if (codePoint < 0x800) {
        *out++ = char(0xC0 | (codePoint >> 6));
    } else if (codePoint < 0x10000) {
        *out++ = char(0xE0 | (codePoint >> 12));
        *out++ = char(0x80 | ((codePoint >> 6) & 0x3F));
    } else {
        *out++ = char(0xF0 | (codePoint >> 18));
        *out++ = char(0x80 | ((codePoint >> 12) & 0x3F));
        *out++ = char(0x80 | ((codePoint >> 6) & 0x3F));
    }
    *out++ = char(0x80 | (codePoint & 0x3F));
    return out;
}

bool TOFXMarkup::DrainSome()
{
    if (FSize >= std::size_t(DrainThreshold))
        return Flush();
    return !FDrainFailed;
}

bool TOFXMarkup::Flush()
{
    if (!FDrain)
        return !FDrainFailed;
    if (!FDrainFailed && FSize != 0 && !FDrain(Bytes()))
        FDrainFailed = true;
    // Keeps the room for the next piece.
    FSize = 0;
    return !FDrainFailed;
}
