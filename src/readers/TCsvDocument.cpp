/*
 * Decodes a CSV file to UTF-8, fixes its delimiter, finds its header and streams its data rows.
 * The constructor decodes with the profile's encoding, then uses the profile's delimiter or
 * guesses one. findHeader sets the width, header, header line, first data line and the preamble
 * above the header. TRows opens its own splitter over the same UTF-8 text and returns records from
 * the data line on, stopping at the profile's end rule and skipping rows that SkipRow matches. A
 * TRows refers to its document, so the document must outlive it.
 */
#include "readers/TCsvDocument.h"

#include "helpers/AmountHelper.h"
#include "helpers/TDateHelper.h"
#include "readers/TCsvDelimiterGuess.h"
#include "readers/TCsvTextDecoder.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

#include <vector>

namespace {

// The automatic header rule looks this far for the header.
constexpr int LinesLooked = 30;

QString rawText(const TCsvSplitter::TRecord &record) { return QString::fromUtf8(record.Raw); }

// Returns the width shared by the most records, among widths of two or more; on a tie, the width
// that first reached the count. Widths 5, 1, 5, 3 give 5; no wide record gives 0.
qsizetype commonWidth(const std::vector<TCsvSplitter::TRecord> &records)
{
    QHash<qsizetype, int> linesOfWidth;
    qsizetype width = 0;
    int most = 0;
    for (const TCsvSplitter::TRecord &record : records) {
        const int lines = ++linesOfWidth[record.Fields.size()];
        if (record.Fields.size() >= 2 && lines > most) {
            most = lines;
            width = record.Fields.size();
        }
    }
    return width;
}

} // namespace

bool CsvLooksLikeValue(const QString &field)
{
    const QString value = field.trimmed();
    if (value.isEmpty())
        return false;
    if (!TDateHelper::ReadDate(value, QString()).Order.isEmpty())
        return true;
    double amount = 0;
    return std::any_of(value.cbegin(), value.cend(), [](QChar c) { return c.isDigit(); })
        && TryStrToAmount(value, amount);
}

TCsvDocument::TCsvDocument(const QByteArray &bytes, const TCsvProfile &profile)
    : FProfile(profile)
    , FUtf8(TCsvTextDecoder::ToUtf8(bytes, profile.Encoding))
    , FDelimiter(profile.Delimiter.isNull() ? GuessCsvDelimiter(FUtf8) : char(profile.Delimiter.unicode()))
{
    findHeader(profile);
}

void TCsvDocument::findHeader(const TCsvProfile &profile)
{
    using H = TCsvProfile::THeader;
    TCsvSplitter splitter(FUtf8, FDelimiter);
    TCsvSplitter::TRecord record;
    std::vector<TCsvSplitter::TRecord> firstRecords;
    for (int i = 0; i < LinesLooked && splitter.Next(record); ++i)
        firstRecords.push_back(record);
    // The width comes from the first LinesLooked records; an explicit header line later replaces
    // it with the header's size.
    FWidth = commonWidth(firstRecords);

    if (profile.Header == H::None) {
        FDataLine = 1;
        return;
    }
    if (profile.Header == H::Auto) {
        // Lines of another width become preamble. The first line of the common width is the
        // header, unless one of its fields looks like a value; then the file has no header and
        // data starts on that line.
        for (const TCsvSplitter::TRecord &candidate : firstRecords) {
            if (candidate.Fields.size() != FWidth) {
                FPreamble << rawText(candidate);
                continue;
            }
            if (std::any_of(candidate.Fields.cbegin(), candidate.Fields.cend(), CsvLooksLikeValue)) {
                FDataLine = candidate.Line;
                return;
            }
            FHeader = candidate.Fields;
            FHeaderLine = candidate.Line;
            FDataLine = candidate.Line + 1;
            return;
        }
        // No line of the common width among those looked at: the preamble is dropped and the data
        // line is left unchanged.
        FPreamble.clear();
        return;
    }
    // Line and Find rules scan the whole file from the start, not just the first records.
    splitter.Rewind();
    while (splitter.Next(record)) {
        // The Line rule takes the first record at or after HeaderLine; the Find rule takes the
        // first record whose raw text matches HeaderFind.
        const bool isHeader = profile.Header == H::Line ? record.Line >= profile.HeaderLine
                                                        : profile.HeaderFind.match(rawText(record)).hasMatch();
        if (isHeader) {
            FHeader = record.Fields;
            FHeaderLine = record.Line;
            FWidth = FHeader.size();
            // A quoted header field may span lines: the data starts after the whole record.
            FDataLine = splitter.NextLine();
            return;
        }
        FPreamble << rawText(record);
    }
    // With no header found, TRows starts already ended and yields no rows.
    FHeaderFound = false;
    FPreamble.clear();
}

TCsvDocument::TRows::TRows(const TCsvDocument &document)
    : FDocument(document)
    , FSplitter(document.FUtf8, document.FDelimiter)
    , FEnded(!document.FHeaderFound)
{
}

bool TCsvDocument::TRows::Next(TCsvSplitter::TRecord &record)
{
    const TCsvProfile &profile = FDocument.FProfile;
    while (!FEnded && FSplitter.Next(record)) {
        // Skips the preamble and header records.
        if (record.Line < FDocument.FDataLine)
            continue;
        if (record.Raw.trimmed().isEmpty()) {
            // A blank line ends the rows under the Blank end rule and is skipped otherwise.
            if (profile.End == TCsvProfile::TEnd::Blank)
                break;
            continue;
        }
        // Most profiles have neither rule: a million rows need no text of their line then.
        const bool ends = profile.End == TCsvProfile::TEnd::Pattern;
        const bool skips = !profile.SkipRow.pattern().isEmpty();
        if (ends || skips) {
            const QString raw = rawText(record);
            if (ends && profile.EndPattern.match(raw).hasMatch())
                break;
            if (skips && profile.SkipRow.match(raw).hasMatch())
                continue;
        }
        return true;
    }
    // Once ended, later calls return false without reading further.
    FEnded = true;
    return false;
}

QStringList TCsvDocument::FirstLines(const QByteArray &bytes, int count)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // Enough bytes for the lines wanted, however long a preamble's lines are.
    const QByteArray head = bytes.left(qsizetype(count) * 4096);
    // The break pattern splits on CRLF, CR or LF alike, and the list is cut to count lines.
    QStringList lines = QString::fromUtf8(TCsvTextDecoder::ToUtf8(head, QStringLiteral("auto"))).split(lineBreak);
    if (lines.size() > count)
        lines.resize(count);
    return lines;
}
