#include "workspace/TOFXReadBack.h"

#include "helpers/CodePage.h"
#include "helpers/FormatSettings.h"
#include "model/TParsedTransaction.h"
#include "readers/TOFXParser.h"
#include "workspace/TAccountsCreatedMeanwhile.h"

#include <QHash>

namespace {

// The body's text as UTF-8, which is what the reader takes: a file written in code page 1252
// says so in its header. Either is taken without a copy where it is ASCII: the result then
// refers to the file's bytes.
QByteArray utf8Text(QByteArrayView file)
{
    const qsizetype body = file.indexOf("<OFX>");
    const QByteArrayView header = file.first(body < 0 ? file.size() : body);
    if (header.contains("CHARSET:1252"))
        return Utf8FromCharset(file, "CP1252");
    return QByteArray::fromRawData(file.data(), file.size());
}

} // namespace

std::vector<TOFXWrittenStatement> TOFXReadBack::ReadStatements(QByteArrayView file)
{
    TFormatSettings settings = FormatSettings();
    settings.DecimalSeparator = u'.';
    const TScopedFormatSettings writtenSeparator(std::move(settings));
    const TAccountsCreatedMeanwhile accounts;

    std::vector<TOFXWrittenStatement> statements;
    QHash<const TParsedAccount *, std::size_t> positions;
    // Each record is freed as soon as it is counted, so that a large file never exists as
    // transactions.
    const auto countRecord = [&statements, &positions](TParsedTransaction *record) {
        const TParsedAccount *account = record->Account();
        auto position = positions.constFind(account);
        if (position == positions.constEnd()) {
            position = positions.insert(account, statements.size());
            statements.push_back({ account ? account->AccountNumber() : QString(), 0, 0, 0 });
        }
        TOFXWrittenStatement &statement = statements[*position];
        ++statement.Records;
        statement.Amount += qRound64(record->Amount() * 100);
        statement.Digest
            = TOFXFileWriter::AddToDigest(statement.Digest, record->Reference(), record->Date(), record->Amount());
        delete record;
    };
    TOFXParser::ReadEach(TStatementLines(utf8Text(file)), countRecord);
    return statements;
}
