#include "writers/TQIFFileEncoding.h"

#include "helpers/CodePage.h"
#include "writers/TQIFTargets.h"

#include <algorithm>

namespace {

// The three code pages keep ASCII as it is, and nearly all of a QIF file is ASCII: those
// stretches are copied directly and only stretches with other characters go through iconv.
// A stretch ends at a line end, so it never splits a character.
constexpr qsizetype StretchLength = 16 * 1024;

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

qsizetype stretchEnd(QStringView text, qsizetype start)
{
    if (text.size() - start <= StretchLength)
        return text.size();
    const qsizetype lineEnd = text.indexOf(u'\n', start + StretchLength);
    return lineEnd < 0 ? text.size() : lineEnd + 1;
}

void appendAscii(QByteArray &bytes, QStringView text)
{
    const qsizetype start = bytes.size();
    bytes.resize(start + text.size());
    std::transform(text.begin(), text.end(), bytes.begin() + start, [](QChar c) { return char(c.unicode()); });
}

QByteArray encodeToCodePage(QStringView text, const char *charset)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype end = stretchEnd(text, start);
        const QStringView stretch = text.sliced(start, end - start);
        if (isAscii(stretch))
            appendAscii(bytes, stretch);
        else
            bytes += EncodeToCharset(stretch, charset);
        start = end;
    }
    return bytes;
}

} // namespace

const char *TQIFFileEncoding::Charset(std::uint8_t target, QStringView encodingName)
{
    if (TQIFTargets::Info(target).AlwaysUtf8)
        return "UTF-8";
    if (encodingName.compare(QLatin1StringView("Hebrew"), Qt::CaseInsensitive) == 0)
        return "CP1255";
    if (encodingName.compare(QLatin1StringView("Japanese"), Qt::CaseInsensitive) == 0)
        return "CP932";
    return "CP1252";
}

QByteArray TQIFFileEncoding::Encode(QStringView text, std::uint8_t target, QStringView encodingName)
{
    if (TQIFTargets::Info(target).AlwaysUtf8)
        return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
    return encodeToCodePage(text, Charset(target, encodingName));
}
