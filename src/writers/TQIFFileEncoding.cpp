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

struct TLineGroup
{
    qsizetype Start;
    qsizetype End;
    // Every line but the stretch's last one ends with an LF.
    qsizetype LineFeeds;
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
        const qsizetype lineFeeds = stretch[end - 1] == u'\n' ? 1 : 0;
        if (!groups.empty() && groups.back().End == start) {
            groups.back().End = end;
            groups.back().LineFeeds += lineFeeds;
        } else {
            groups.push_back({ start, end, lineFeeds });
        }
        found = begin + end;
    }
    return groups;
}

void appendAscii(QByteArray &bytes, QStringView text)
{
    if (!text.isEmpty())
        bytes += text.toLatin1();
}

// Opening a converter costs as much as converting thousands of characters, so the stretch's
// non-ASCII lines are converted in one call and the result is cut back into their groups.
// The code pages write LF as the byte 0x0A, which no other character's bytes contain: a
// group's bytes end after as many of them as the group has LFs. A lone surrogate just before
// an LF takes the LF with it; then the count differs and the stretch is converted whole.
void appendCodePage(QByteArray &bytes, QStringView stretch, const char *charset)
{
    const std::vector<TLineGroup> groups = nonAsciiLineGroups(stretch);
    if (groups.empty()) {
        appendAscii(bytes, stretch);
        return;
    }
    QString joined;
    qsizetype lineFeeds = 0;
    for (const TLineGroup &group : groups) {
        joined += stretch.sliced(group.Start, group.End - group.Start);
        lineFeeds += group.LineFeeds;
    }
    const QByteArray encoded = EncodeToCharset(joined, charset);
    if (encoded.count('\n') != lineFeeds) {
        bytes += EncodeToCharset(stretch, charset);
        return;
    }
    qsizetype copied = 0;
    qsizetype taken = 0;
    for (const TLineGroup &group : groups) {
        appendAscii(bytes, stretch.sliced(copied, group.Start - copied));
        qsizetype end = taken;
        if (&group == &groups.back()) {
            end = encoded.size();
        } else {
            for (qsizetype i = 0; i < group.LineFeeds; ++i)
                end = encoded.indexOf('\n', end) + 1;
        }
        bytes += QByteArrayView(encoded).sliced(taken, end - taken);
        taken = end;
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
