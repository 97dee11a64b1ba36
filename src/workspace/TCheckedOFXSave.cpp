/*
 * Saves OFX-family output through SaveFileSafely, collecting per-statement totals and notes from
 * the writer, then reads the saved file back with the OFX reader and compares. totalsOf puts the
 * written and the read statements into the totals form that TReadBackResult::Compare takes. The
 * comparison runs only after a successful write.
 */
#include "workspace/TCheckedOFXSave.h"

#include "helpers/SafeFileWriter.h"
#include "workspace/TOFXReadBack.h"

#include <QFile>

namespace {

// OFX amounts are compared at two decimal places.
constexpr int CentDecimals = 2;

std::vector<TQIFAccountTotals> totalsOf(const std::vector<TOFXWrittenStatement> &statements)
{
    std::vector<TQIFAccountTotals> totals;
    totals.reserve(statements.size());
    for (const TOFXWrittenStatement &statement : statements)
        // The account's ID is compared with the records: the name of a total is the written one.
        totals.push_back({ statement.AccountId, statement.Records, statement.Amount, 0,
            statement.Digest ^ qHash(statement.AccountId, 0) });
    return totals;
}

} // namespace

TCheckedOFXSave SaveCheckedOFXFile(
    const QString &fileName, std::span<TParsedTransaction *const> transactions, const TOFXOutputOptions &options)
{
    TCheckedOFXSave save;
    std::vector<TOFXWrittenStatement> written;
    // The writer fills `written` and the notes while the file is written.
    save.Written = SaveFileSafely(fileName, [&](const TWritePiece &write) {
        return TOFXFileWriter::Write(transactions, options, write, &save.Notes, &written);
    });
    if (!save.Written)
        return save;

    QFile file(fileName);
    const bool opened = file.open(QIODevice::ReadOnly);
    const std::vector<TOFXWrittenStatement> read
        = opened ? TOFXReadBack::ReadStatements(file.readAll()) : std::vector<TOFXWrittenStatement>();
    save.ReadBack = TReadBackResult::Compare(totalsOf(written), totalsOf(read), CentDecimals);
    save.ReadBack.FileRead = opened;
    return save;
}
