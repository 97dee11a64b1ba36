#include "workspace/TQIFReadBack.h"

#include "helpers/CodePage.h"
#include "helpers/DayNumber.h"
#include "helpers/FormatSettings.h"
#include "helpers/TDateHelper.h"
#include "model/TParsedTransaction.h"
#include "readers/TQIFReader.h"
#include "readers/TQifHeader.h"
#include "workspace/TAccountsCreatedMeanwhile.h"
#include "writers/TQIFAmountUnits.h"
#include "writers/TQIFDatePattern.h"
#include "writers/TQIFFileEncoding.h"
#include "writers/TQIFWriter.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

bool isLineBreak(char c) { return c == '\r' || c == '\n'; }

// The file's text as UTF-8, which is what the reader takes; a UTF-8 file as it is, without a
// copy: the result then refers to the file's bytes.
QByteArray utf8Text(QByteArrayView file, const TQIFFileEncoding &encoding)
{
    const QByteArray byteOrderMark = encoding.ByteOrderMark();
    if (byteOrderMark.isEmpty())
        return Utf8FromCharset(file, encoding.Charset());
    if (file.startsWith(byteOrderMark))
        file = file.sliced(byteOrderMark.size());
    return QByteArray::fromRawData(file.data(), file.size());
}

// Where each section of the text starts, as the reader sees sections: at every line it takes
// for a header, a line ending at CR, LF or CR LF. Only header lines hold a "!", and few other
// lines do, so only those are taken apart.
struct TSection
{
    qsizetype Start;
    bool IsTransactionList;
};

std::vector<TSection> sectionsOf(const QByteArray &text)
{
    std::vector<TSection> sections;
    const char *const begin = text.constData();
    const char *const end = begin + text.size();
    const char *from = begin;
    while (const void *found = std::memchr(from, '!', size_t(end - from))) {
        const char *mark = static_cast<const char *>(found);
        const char *lineStart = mark;
        while (lineStart > begin && !isLineBreak(lineStart[-1]))
            --lineStart;
        const char *lineEnd = mark;
        while (lineEnd < end && !isLineBreak(*lineEnd))
            ++lineEnd;
        const QString line = QString::fromUtf8(lineStart, lineEnd - lineStart);
        const TQifHeader::TKind kind = TQifHeader::Classify(TQIFReader::LineToTagValue(line));
        if (kind != TQifHeader::hkNone)
            sections.push_back({ lineStart - begin, kind == TQifHeader::hkTransactions });
        from = lineEnd;
    }
    return sections;
}

// The dates the records were written for, compared one by one with the dates read back.
class TWrittenDates
{
public:
    TWrittenDates(std::span<const double> dates, const TQIFDatePattern &pattern)
        : FDates(dates)
        , FShortYear(pattern.HasShortYear())
    {
    }

    // Compares the next record's date; false when it reads as another day.
    bool NextMatches(double readDate)
    {
        if (FNext >= FDates.size())
            return true;
        const double written = FDates[FNext++];
        if (written <= 0)
            return true;
        const QDate meant = DateFromDayNumber(std::floor(written));
        const QDate read = DateFromDayNumber(std::floor(readDate));
        if (!FShortYear)
            return meant == read;
        return meant.month() == read.month() && meant.day() == read.day() && meant.year() % 100 == read.year() % 100;
    }

private:
    std::span<const double> FDates;
    bool FShortYear;
    size_t FNext = 0;
};

// One transaction list read and counted; each record is freed as soon as it is counted, so
// that a large file never exists as transactions.
TQIFAccountTotals readRun(
    QByteArrayView run, const TQIFAmountUnits &units, TWrittenDates &writtenDates, const QString &dateOrder)
{
    TQIFAccountTotals totals;
    const TAccountsCreatedMeanwhile accounts;
    const auto countRecord = [&totals, &units, &writtenDates](TParsedTransaction *record) {
        ++totals.Records;
        if (!writtenDates.NextMatches(record->Date()))
            ++totals.WrongDates;
        TQIFAmountUnits::Add(totals.Amount, units.OfValue(record->Amount()));
        // Deleting a part leaves the record's list of parts as it is.
        for (TParsedTransaction *part : std::as_const(*record).Split()) {
            TQIFAmountUnits::Add(totals.SplitAmount, units.OfValue(part->SplitAmount()));
            delete part;
        }
        delete record;
    };
    const TStatementLines lines(QByteArray::fromRawData(run.data(), run.size()));
    TQIFReader::ParseStrings(lines, {}, countRecord, dateOrder);
    return totals;
}

} // namespace

TQIFReadBack::TQIFReadBack(const TQIFOutputOptions &options)
    : FOptions(options)
{
}

std::vector<TQIFAccountTotals> TQIFReadBack::ReadRuns(QByteArrayView file, std::span<const double> writtenDates) const
{
    const TQIFDatePattern pattern(TQIFWriter::DatePatternForTarget(FOptions.Target));
    TWrittenDates dates(writtenDates, pattern);
    const TQIFAmountUnits units(FOptions);
    const QByteArray text = utf8Text(file, TQIFFileEncoding(FOptions.Target, FOptions.Encoding));

    // The reader takes amounts with the regional decimal separator.
    TFormatSettings settings = FormatSettings();
    settings.DecimalSeparator = units.DecimalSeparator();
    const TScopedFormatSettings writtenSeparator(std::move(settings));
    const TKeptDateOrder dateOrder;

    std::vector<TQIFAccountTotals> runs;
    const std::vector<TSection> sections = sectionsOf(text);
    for (size_t i = 0; i < sections.size(); ++i) {
        if (!sections[i].IsTransactionList)
            continue;
        const qsizetype start = sections[i].Start;
        const qsizetype end = i + 1 < sections.size() ? sections[i + 1].Start : text.size();
        runs.push_back(readRun(QByteArrayView(text).sliced(start, end - start), units, dates, pattern.Order()));
    }
    return runs;
}
