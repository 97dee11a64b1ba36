#include "writers/TOFXMarkup.h"

#include <array>

namespace {

constexpr std::string_view LineEnd = "\r\n";
constexpr qsizetype DrainThreshold = 256 * 1024;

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
{
    FBytes.reserve(DrainThreshold + 4096);
}

bool TOFXMarkup::FitsWindows1252(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80 && windows1252Byte(c.unicode()) == 0)
            return false;
    }
    return true;
}

void TOFXMarkup::Open(std::string_view tag)
{
    Raw("<");
    Raw(tag);
    Raw(">");
    Raw(LineEnd);
}

void TOFXMarkup::Close(std::string_view tag)
{
    Raw("</");
    Raw(tag);
    Raw(">");
    Raw(LineEnd);
}

void TOFXMarkup::Leaf(std::string_view tag, QStringView value)
{
    Raw("<");
    Raw(tag);
    Raw(">");
    appendValue(value);
    endLeaf(tag);
}

void TOFXMarkup::AsciiLeaf(std::string_view tag, std::string_view value)
{
    Raw("<");
    Raw(tag);
    Raw(">");
    Raw(value);
    endLeaf(tag);
}

void TOFXMarkup::endLeaf(std::string_view tag)
{
    if (FVersion == TOFXVersion::Xml220) {
        Raw("</");
        Raw(tag);
        Raw(">");
    }
    Raw(LineEnd);
}

void TOFXMarkup::appendValue(QStringView value)
{
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        if (c == u'&')
            Raw("&amp;");
        else if (c == u'<')
            Raw("&lt;");
        else if (c == u'>')
            Raw("&gt;");
        else if (c == u'\r' || c == u'\n')
            FBytes.append(' ');
        else if (c < 0x80)
            FBytes.append(char(c));
        else if (FCharset == TCharset::Windows1252)
            FBytes.append(windows1252Byte(c) ? windows1252Byte(c) : '?');
        else if (QChar::isHighSurrogate(c) && i + 1 < value.size() && value[i + 1].isLowSurrogate())
            appendUtf8(QChar::surrogateToUcs4(c, value[++i].unicode()));
        else
            appendUtf8(QChar::isSurrogate(c) ? U'\uFFFD' : char32_t(c));
    }
}

void TOFXMarkup::appendUtf8(char32_t codePoint)
{
    if (codePoint < 0x800) {
        FBytes.append(char(0xC0 | (codePoint >> 6)));
    } else if (codePoint < 0x10000) {
        FBytes.append(char(0xE0 | (codePoint >> 12)));
        FBytes.append(char(0x80 | ((codePoint >> 6) & 0x3F)));
    } else {
        FBytes.append(char(0xF0 | (codePoint >> 18)));
        FBytes.append(char(0x80 | ((codePoint >> 12) & 0x3F)));
        FBytes.append(char(0x80 | ((codePoint >> 6) & 0x3F)));
    }
    FBytes.append(char(0x80 | (codePoint & 0x3F)));
}

bool TOFXMarkup::DrainSome()
{
    if (FBytes.size() >= DrainThreshold)
        return Flush();
    return !FDrainFailed;
}

bool TOFXMarkup::Flush()
{
    if (!FDrain)
        return !FDrainFailed;
    if (!FDrainFailed && !FBytes.isEmpty() && !FDrain(FBytes))
        FDrainFailed = true;
    // Keeps the room for the next piece.
    FBytes.resize(0);
    return !FDrainFailed;
}
