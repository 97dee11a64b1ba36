/*
 * Saves QIF output through SaveFileSafely, counting per account what the assembler writes by
 * making TQIFWrittenTotals its line observer. SaveCheckedQIFFile then reads the saved bytes back
 * with the program's QIF reader, given the dates it wrote, and compares the two sets of totals at
 * the decimals the output options use. Nothing is compared when writing failed.
 */
#include "workspace/TCheckedQIFSave.h"

#include "helpers/SafeFileWriter.h"
#include "model/TParsedTransaction.h"
#include "workspace/TQIFReadBack.h"
#include "writers/TQIFAmountUnits.h"
#include "writers/TQIFFileAssembler.h"
#include "writers/TQIFWrittenTotals.h"

#include <QFile>

#include <optional>

namespace {

// Read in one go into an array of the file's size; nullopt when it cannot be read.
std::optional<QByteArray> fileBytes(const QString &fileName)
{
    QFile file(fileName);
    // Unbuffered, since the whole file is read in one call into an array of its size.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    QByteArray bytes(file.size(), Qt::Uninitialized);
    const qint64 read = file.read(bytes.data(), bytes.size());
    // A short read, such as a file that shrank after its size was taken, counts as unreadable.
    if (read != bytes.size())
        return std::nullopt;
    return bytes;
}

} // namespace

bool WriteQIFFileSafely(const QString &fileName, std::span<TParsedTransaction *const> transactions,
    const TQIFOutputOptions &options, IQIFLineSink *observer, QString *errorString)
{
    return SaveFileSafely(
        fileName,
        [&](const TWritePiece &write) {
            // The observer, when there is one, sees each line as the assembler writes it.
            return TQIFFileAssembler::WriteQIFFile(transactions, options, write, observer);
        },
        errorString);
}

TCheckedSave SaveCheckedQIFFile(
    const QString &fileName, std::span<TParsedTransaction *const> transactions, const TQIFOutputOptions &options)
{
    const TQIFAmountUnits units(options);
    // Filled while the file is written, as the observer passed to WriteQIFFileSafely.
    TQIFWrittenTotals written(units);
    TCheckedSave save;
    save.Written = WriteQIFFileSafely(fileName, transactions, options, &written, &save.Error);
    if (!save.Written)
        return save;

    std::vector<double> writtenDates;
    writtenDates.reserve(transactions.size());
    for (const TParsedTransaction *transaction : transactions) {
        // Null transactions are skipped, so the dates follow the non-null transactions in their
        // order.
        if (transaction)
            writtenDates.push_back(transaction->Date());
    }
    const std::optional<QByteArray> bytes = fileBytes(fileName);
    const std::vector<TQIFAccountTotals> readRuns
        = bytes ? TQIFReadBack(options).ReadRuns(*bytes, writtenDates) : std::vector<TQIFAccountTotals>();
    // Amounts are compared at the decimals the output options give.
    save.ReadBack = TReadBackResult::Compare(written.Runs(), readRuns, units.Decimals());
    save.ReadBack.FileRead = bytes.has_value();
    return save;
}
