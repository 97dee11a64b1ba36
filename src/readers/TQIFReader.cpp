/*
 * Reads a QIF text in one pass. TQifLineSource supplies trimmed lines, LineToTagValue splits each
 * one into a field letter, an optional sub-tag and a value, and TQifReadSession acts on the result
 * according to its current section. Blank lines are skipped, except that a "^" is fed in first
 * when the record read so far has fields and the next line is a "C" field. The closing progress
 * call and the freeing of an empty account run once, whether the reading ends normally, is stopped
 * or throws.
 */
#include "readers/TQIFReader.h"

#include "readers/TQifLineSource.h"
#include "readers/TQifReadSession.h"

#include <array>

namespace {

bool takesSubTag(QStringView tag) { return tag == u"M" || tag == u"!"; }

// Field letters shared by all lines, so that taking a line apart allocates for its value only.
QString tagText(QStringView tag)
{
    // Built on first use: slot c holds the one-character string for code unit c, so each single
    // ASCII letter shares one stored string instead of allocating its own.
    static const std::array<QString, 128> asciiTags = [] {
        std::array<QString, 128> tags;
        for (char16_t c = 0; c < 128; ++c)
            tags[c] = QString(QChar(c));
        return tags;
    }();
    if (tag.size() == 1 && tag.front().unicode() < 128)
        return asciiTags[tag.front().unicode()];
    return tag.toString();
}

// The "C" line that some exporters put right after a blank line instead of a "^".
bool isClearedLine(std::optional<QStringView> line)
{
    // LineToTagValue trims and unquotes the peeked line first, so "  C*" counts; at the end of the
    // text there is no next line and the answer is false.
    return line && QStringView(TQIFReader::LineToTagValue(*line).Tag) == u"C";
}

} // namespace

TQIFReader::TagValue TQIFReader::LineToTagValue(QStringView line)
{
    TagValue result;
    line = line.trimmed();
    // Some exporters quote whole lines.
    if (line.startsWith(u'"')) {
        // Only the leading quote is required; a trailing one is dropped when present, so
        // "\"PStore" and "\"PStore\"" both read as tag "P".
        line = line.sliced(1);
        if (line.endsWith(u'"'))
            line.chop(1);
    }
    if (line.isEmpty())
        return result;
    // Only "K" takes two letters, so "KC" gives tag "KC" and value ""; a lone "K" stays one
    // letter. Every other tag is the first character: "D01/02/2018" gives "D" and "01/02/2018".
    const qsizetype tagLength = (line.front() == u'K') ? qMin<qsizetype>(2, line.size()) : 1;
    const QStringView tag = line.first(tagLength);
    const QStringView fullValue = line.sliced(tagLength);
    result.Tag = tagText(tag);
    result.FullValue = fullValue.toString();
    // Only "M" and "!" lines are split at the first colon: "!Type:Bank" gives SubTag "Type" and
    // Value "Bank", while "LFood:Dining" keeps "Food:Dining" as its value.
    const qsizetype colon = takesSubTag(tag) ? fullValue.indexOf(u':') : -1;
    if (colon >= 0) {
        result.SubTag = fullValue.first(colon).trimmed().toString();
        result.Value = fullValue.sliced(colon + 1).trimmed().toString();
    } else {
        result.Value = result.FullValue;
    }
    return result;
}

int TQIFReader::ParseStrings(const TStatementLines &list, const TLoadCallback &loadCallback,
    const TImportItemCallback &viewCallback, const QString &aDateFormat)
{
    TQifReadSession session(viewCallback, aDateFormat);
    // Called on the error path before the rethrow and after the loop otherwise, so each reading
    // frees its empty account and sends (2, 0) exactly once.
    const auto endReading = [&] {
        session.DiscardEmptyAccount();
        if (loadCallback)
            loadCallback(2, 0);
    };
    try {
        if (loadCallback)
            loadCallback(0, 0);
        TQifLineSource lines(list);
        const TagValue recordEnd { QStringLiteral("^"), {}, {}, {} };
        while (lines.Next()) {
            // A false return leaves the loop before this line is handled; FinishText below still
            // closes the open record.
            if (loadCallback && !loadCallback(1, session.CompletedCount()))
                break;
            const QStringView line = lines.Current();
            if (!line.isEmpty()) {
                session.HandleLine(LineToTagValue(line));
            } else if (session.HasRecordWithFields() && isClearedLine(lines.Peek())) {
                // A blank line ends a record when the next record starts with its cleared status.
                session.HandleLine(recordEnd);
            }
        }
        session.FinishText();
    } catch (...) {
        endReading();
        throw;
    }
    endReading();
    return session.CompletedCount();
}
