#include "writers/TQIFFileAssembler.h"

#include "model/TParsedTransaction.h"
#include "writers/TQIFFileEncoding.h"
#include "writers/TQIFTargets.h"
#include "writers/TQIFWriter.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace {

void appendLines(QString &text, const QStringList &lines)
{
    qsizetype length = 0;
    for (const QString &line : lines)
        length += line.size() + 2;
    const qsizetype start = text.size();
    text.resize(start + length);
    QChar *out = text.data() + start;
    for (const QString &line : lines) {
        out = std::copy(line.cbegin(), line.cend(), out);
        *out++ = u'\r';
        *out++ = u'\n';
    }
}

// The type header and account block depend only on the account and the options, so an
// account that comes back (before every record for NetSuite) replays its first result.
class TAccountHeaders
{
public:
    explicit TAccountHeaders(const TQIFOutputOptions &options)
        : FOptions(options)
    {
    }

    // The header lines; appends the account's block to accountLines when the target lists it.
    const QStringList &header(const TParsedAccount *account, QStringList &accountLines)
    {
        auto entry = FEntries.find(account);
        if (entry == FEntries.end()) {
            THeader header;
            TQIFWriter::QIFAccountInfo(account, header.Lines, header.Block, FOptions.DefaultAccountType,
                                       FOptions.DefaultAccountLabel, FOptions.Target);
            entry = FEntries.insert(account, std::move(header));
        }
        accountLines += entry->Block;
        return entry->Lines;
    }

private:
    struct THeader
    {
        QStringList Lines;
        QStringList Block;
    };

    const TQIFOutputOptions &FOptions;
    QHash<const TParsedAccount *, THeader> FEntries;
};

// Lists each security once, under the name it had when first seen; a security without a
// ticker is not listed, the importer would have nothing to match it by.
class TSecurityList
{
public:
    void add(const TParsedTransaction &T)
    {
        if (T.SecurityName().isEmpty() || T.Ticker().isEmpty())
            return;
        const QString key = T.SecurityName().toUpper();
        if (FListedNames.contains(key))
            return;
        FListedNames.insert(key);
        FLines << QStringLiteral("!Type:Security") << u'N' + T.SecurityName() << u'S' + T.Ticker()
               << QStringLiteral("^");
    }

    const QStringList &lines() const { return FLines; }

private:
    QSet<QString> FListedNames;
    QStringList FLines;
};

// The body as text.
class TTextBody
{
public:
    void add(const QStringList &lines) { appendLines(FText, lines); }
    const QString &text() const { return FText; }

private:
    QString FText;
};

// The body encoded as it grows, so that a large file never exists as a whole in UTF-16.
class TEncodedBody
{
public:
    TEncodedBody(const TQIFFileEncoding &encoding, qsizetype expectedRecords)
        : FEncoding(encoding)
    {
        FBytes.reserve(expectedRecords * TypicalRecordBytes);
        FPending.reserve(FlushLength + 1024);
    }

    void add(const QStringList &lines)
    {
        appendLines(FPending, lines);
        if (FPending.size() >= FlushLength)
            flush();
    }

    QByteArray take()
    {
        flush();
        return std::move(FBytes);
    }

private:
    static constexpr qsizetype FlushLength = 32 * 1024;
    static constexpr qsizetype TypicalRecordBytes = 80;

    void flush()
    {
        FEncoding.Append(FBytes, FPending);
        FPending.resize(0); // keeps the buffer
    }

    const TQIFFileEncoding &FEncoding;
    QString FPending;
    QByteArray FBytes;
};

// What goes in front of the records: the account list framed by the AutoSwitch option, then
// the security list.
QString fileHeader(QStringList accountLines, const TSecurityList &securities)
{
    QString text;
    if (!accountLines.isEmpty()) {
        accountLines.prepend(QStringLiteral("!Option:AutoSwitch"));
        accountLines.append(QStringLiteral("!Clear:AutoSwitch"));
        appendLines(text, accountLines);
    }
    appendLines(text, securities.lines());
    return text;
}

// Writes type headers and records to the body; returns the file's header text.
template <typename TBody>
QString assemble(std::span<TParsedTransaction *const> transactions, const TQIFOutputOptions &options, TBody &body)
{
    const bool headerBeforeEveryRecord = TQIFTargets::Info(options.Target).TypeHeaderBeforeEveryRecord;
    QStringList accountLines;
    TAccountHeaders headers(options);
    TSecurityList securities;
    QStringList lines;
    bool firstRecord = true;
    const TParsedAccount *previousAccount = nullptr;

    for (TParsedTransaction *T : transactions) {
        if (!T)
            continue;
        if (headerBeforeEveryRecord || firstRecord || T->Account() != previousAccount)
            body.add(headers.header(T->Account(), accountLines));
        firstRecord = false;
        previousAccount = T->Account();
        TQIFWriter::TransactionToQIF(*T, lines, options.DecimalComma, options.AmountDecimals, options.SharesDecimals,
                                     options.AlwaysMarkCleared, options.Target);
        body.add(lines);
        securities.add(*T);
    }
    return fileHeader(std::move(accountLines), securities);
}

} // namespace

QString TQIFFileAssembler::AssembleText(std::span<TParsedTransaction *const> transactions,
                                        const TQIFOutputOptions &options)
{
    TTextBody body;
    return assemble(transactions, options, body) + body.text();
}

QByteArray TQIFFileAssembler::AssembleQIFFile(std::span<TParsedTransaction *const> transactions,
                                              const TQIFOutputOptions &options)
{
    const TQIFFileEncoding encoding(options.Target, options.Encoding);
    TEncodedBody body(encoding, qsizetype(transactions.size()));
    const QString header = assemble(transactions, options, body);
    const QByteArray bodyBytes = body.take();

    QByteArray file = encoding.ByteOrderMark();
    file.reserve(file.size() + header.size() * 2 + bodyBytes.size());
    encoding.Append(file, header);
    file += bodyBytes;
    return file;
}
