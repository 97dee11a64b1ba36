#include "writers/TQIFFileAssembler.h"

#include "model/TParsedTransaction.h"
#include "writers/TQIFAccountHeader.h"
#include "writers/TQIFEncodedLines.h"
#include "writers/TQIFFileEncoding.h"
#include "writers/TQIFRecordWriter.h"
#include "writers/TQIFTargets.h"
#include "writers/TQIFTextLines.h"
#include "writers/TQIFWriter.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace {

// The type header and account block depend only on the account and the options, so an
// account that comes back (before every record for NetSuite) reuses its first result.
class TAccountHeaders
{
public:
    struct THeader
    {
        QString AccountName;
        QStringList Lines;
        // Empty when the target does not list this account.
        QStringList Block;
    };

    explicit TAccountHeaders(const TQIFOutputOptions &options)
        : FOptions(options)
    {
    }

    const THeader &of(const TParsedAccount *account)
    {
        auto entry = FEntries.find(account);
        if (entry == FEntries.end()) {
            THeader header;
            header.AccountName = TQIFAccountHeader::AccountLabel(account, FOptions.DefaultAccountLabel);
            TQIFWriter::QIFAccountInfo(account, header.Lines, header.Block, FOptions.DefaultAccountType,
                FOptions.DefaultAccountLabel, FOptions.Target);
            entry = FEntries.insert(account, std::move(header));
        }
        return *entry;
    }

private:
    const TQIFOutputOptions &FOptions;
    QHash<const TParsedAccount *, THeader> FEntries;
};

// Where type headers go: before every record for the targets that want that, otherwise
// before the first record and whenever the account differs from the previous record's.
class THeaderSchedule
{
public:
    explicit THeaderSchedule(std::uint8_t target)
        : FEveryRecord(TQIFTargets::Info(target).TypeHeaderBeforeEveryRecord)
    {
    }

    bool isDue(const TParsedTransaction &T)
    {
        const bool due = FEveryRecord || FFirst || T.Account() != FPrevious;
        FFirst = false;
        FPrevious = T.Account();
        return due;
    }

private:
    bool FEveryRecord;
    bool FFirst = true;
    const TParsedAccount *FPrevious = nullptr;
};

// Lists each security once, under the name it had when first seen; a security without a
// ticker is not listed, the importer would have nothing to match it by.
class TSecurityList
{
public:
    void add(const TParsedTransaction &T)
    {
        // Most records repeat a name exactly; only a new spelling needs the upper-cased look-up.
        if (T.SecurityName().isEmpty() || T.Ticker().isEmpty() || FSeenSpellings.contains(T.SecurityName()))
            return;
        FSeenSpellings.insert(T.SecurityName());
        const QString key = T.SecurityName().toUpper();
        if (FListedNames.contains(key))
            return;
        FListedNames.insert(key);
        FLines << QStringLiteral("!Type:Security") << TQIFWriter::FieldLine(u'N', T.SecurityName())
               << TQIFWriter::FieldLine(u'S', T.Ticker()) << QStringLiteral("^");
    }

    const QStringList &lines() const { return FLines; }

private:
    QSet<QString> FSeenSpellings;
    QSet<QString> FListedNames;
    QStringList FLines;
};

// The file's lines, also shown to an observer.
class TObservedLines final : public IQIFLineSink
{
public:
    TObservedLines(IQIFLineSink &file, IQIFLineSink &observer)
        : FFile(file)
        , FObserver(observer)
    {
    }

    void AddField(QChar letter, QStringView value) override
    {
        FFile.AddField(letter, value);
        FObserver.AddField(letter, value);
    }
    void AddLine(QStringView line) override
    {
        FFile.AddLine(line);
        FObserver.AddLine(line);
    }
    void RecordEnded() override
    {
        FFile.RecordEnded();
        FObserver.RecordEnded();
    }
    void AccountRunStarted(QStringView accountName) override
    {
        FFile.AccountRunStarted(accountName);
        FObserver.AccountRunStarted(accountName);
    }

private:
    IQIFLineSink &FFile;
    IQIFLineSink &FObserver;
};

// What stands before the records: the account list framed by the AutoSwitch option (one
// block per header that lists its account), then the security list. Known before any record
// is written, so the records can go straight to the end of the file.
void writeFileHead(std::span<TParsedTransaction *const> transactions, const TQIFOutputOptions &options,
    TAccountHeaders &headers, IQIFLineSink &lines)
{
    THeaderSchedule schedule(options.Target);
    QStringList accountLines;
    TSecurityList securities;
    for (const TParsedTransaction *T : transactions) {
        if (!T)
            continue;
        if (schedule.isDue(*T))
            accountLines += headers.of(T->Account()).Block;
        securities.add(*T);
    }

    if (!accountLines.isEmpty()) {
        lines.AddLine(u"!Option:AutoSwitch");
        lines.AddLines(accountLines);
        lines.AddLine(u"!Clear:AutoSwitch");
    }
    lines.AddLines(securities.lines());
}

void writeRecords(std::span<TParsedTransaction *const> transactions, const TQIFOutputOptions &options,
    TAccountHeaders &headers, IQIFLineSink &lines)
{
    THeaderSchedule schedule(options.Target);
    const TQIFRecordWriter writer(options);
    for (TParsedTransaction *T : transactions) {
        if (!T)
            continue;
        if (schedule.isDue(*T)) {
            const TAccountHeaders::THeader &header = headers.of(T->Account());
            lines.AccountRunStarted(header.AccountName);
            lines.AddLines(header.Lines);
        }
        writer.Write(*T, lines);
    }
}

void writeFile(std::span<TParsedTransaction *const> transactions, const TQIFOutputOptions &options, IQIFLineSink &lines)
{
    TAccountHeaders headers(options);
    writeFileHead(transactions, options, headers, lines);
    writeRecords(transactions, options, headers, lines);
}

} // namespace

QString TQIFFileAssembler::AssembleText(
    std::span<TParsedTransaction *const> transactions, const TQIFOutputOptions &options)
{
    TQIFTextLines lines;
    writeFile(transactions, options, lines);
    return lines.TakeText();
}

QByteArray TQIFFileAssembler::AssembleQIFFile(
    std::span<TParsedTransaction *const> transactions, const TQIFOutputOptions &options)
{
    // Room for typical records; untouched room costs no memory, and a larger file still grows.
    constexpr qsizetype RoomPerRecord = 128;
    const TQIFFileEncoding encoding(options.Target, options.Encoding);
    QByteArray file = encoding.ByteOrderMark();
    file.reserve(file.size() + qsizetype(transactions.size()) * RoomPerRecord);
    {
        TQIFEncodedLines lines(encoding, file);
        writeFile(transactions, options, lines);
    }
    return file;
}

bool TQIFFileAssembler::WriteQIFFile(std::span<TParsedTransaction *const> transactions,
    const TQIFOutputOptions &options, const std::function<bool(QByteArrayView)> &write, IQIFLineSink *observer)
{
    const TQIFFileEncoding encoding(options.Target, options.Encoding);
    QByteArray pending = encoding.ByteOrderMark();
    TQIFEncodedLines lines(encoding, pending, write);
    if (observer) {
        TObservedLines observed(lines, *observer);
        writeFile(transactions, options, observed);
    } else {
        writeFile(transactions, options, lines);
    }
    return lines.Flush();
}
