#include "writers/TQIFFileEncoding.h"

#include "helpers/CodePage.h"
#include "writers/TQIFTargets.h"

#include <algorithm>
#include <vector>

namespace {

// The three code pages keep ASCII as it is, and nearly all of a QIF file is ASCII: those
// lines are copied directly and only lines with other characters go through iconv. The text
// is handled in stretches that end at a line end, so no piece splits a character.
constexpr qsizetype StretchLength = 16 * 1024;
// Each call into iconv costs about as much as converting this many characters; a stretch
// with many separate non-ASCII lines is converted whole.
constexpr qsizetype IconvCallCost = 96;

struct TLineGroup
{
    qsizetype Start;
    qsizetype End;
};

qsizetype lineEnd(QStringView text, qsizetype start, qsizetype minimumLength)
{
    if (text.size() - start <= minimumLength)
        return text.size();
    const qsizetype newline = text.indexOf(u'\n', start + minimumLength);
    return newline < 0 ? text.size() : newline + 1;
}

bool isNonAscii(QChar c) { return c.unicode() >= 0x80; }

// Runs of consecutive lines that hold a non-ASCII character.
std::vector<TLineGroup> nonAsciiLineGroups(QStringView stretch)
{
    std::vector<TLineGroup> groups;
    const QChar *const begin = stretch.begin();
    const QChar *found = begin;
    while ((found = std::find_if(found, stretch.end(), isNonAscii)) != stretch.end()) {
        const QChar *lineStart = found;
        while (lineStart != begin && lineStart[-1] != u'\n')
            --lineStart;
        const qsizetype start = lineStart - begin;
        const qsizetype end = lineEnd(stretch, found - begin, 0);
        if (!groups.empty() && groups.back().End == start)
            groups.back().End = end;
        else
            groups.push_back({ start, end });
        found = begin + end;
    }
    return groups;
}

void appendAscii(QByteArray &bytes, QStringView text)
{
    if (!text.isEmpty())
        bytes += text.toLatin1();
}

void appendCodePage(QByteArray &bytes, QStringView stretch, const char *charset)
{
    const std::vector<TLineGroup> groups = nonAsciiLineGroups(stretch);
    if (qsizetype(groups.size()) * IconvCallCost > stretch.size()) {
        bytes += EncodeToCharset(stretch, charset);
        return;
    }
    qsizetype copied = 0;
    for (const TLineGroup &group : groups) {
        appendAscii(bytes, stretch.sliced(copied, group.Start - copied));
        bytes += EncodeToCharset(stretch.sliced(group.Start, group.End - group.Start), charset);
        copied = group.End;
    }
    appendAscii(bytes, stretch.sliced(copied));
}

const char *codePage(QStringView encodingName)
{
    if (encodingName.compare(QLatin1StringView("Hebrew"), Qt::CaseInsensitive) == 0)
        return "CP1255";
    if (encodingName.compare(QLatin1StringView("Japanese"), Qt::CaseInsensitive) == 0)
        return "CP932";
    return "CP1252";
}

} // namespace

TQIFFileEncoding::TQIFFileEncoding(std::uint8_t target, QStringView encodingName)
    : FCharset(TQIFTargets::Info(target).AlwaysUtf8 ? "UTF-8" : codePage(encodingName))
    , FUtf8(TQIFTargets::Info(target).AlwaysUtf8)
{
}

QByteArray TQIFFileEncoding::ByteOrderMark() const { return FUtf8 ? QByteArrayLiteral("\xEF\xBB\xBF") : QByteArray(); }

void TQIFFileEncoding::Append(QByteArray &bytes, QStringView text) const
{
    if (FUtf8) {
        bytes += text.toUtf8();
        return;
    }
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype end = lineEnd(text, start, StretchLength);
        appendCodePage(bytes, text.sliced(start, end - start), FCharset);
        start = end;
    }
}

QByteArray TQIFFileEncoding::Encode(QStringView text, std::uint8_t target, QStringView encodingName)
{
    const TQIFFileEncoding encoding(target, encodingName);
    QByteArray bytes = encoding.ByteOrderMark();
    bytes.reserve(bytes.size() + text.size());
    encoding.Append(bytes, text);
    return bytes;
}
