#pragma once

#include "writers/TQIFDatePattern.h"
#include "writers/TQIFOutputOptions.h"

#include <QChar>
#include <QString>

class IQIFLineSink;
class TParsedTransaction;

// Decides the lines of a transaction's QIF record for one set of output choices. Both the
// line list of TQIFWriter::TransactionToQIF and the text of a whole file are written here.
class TQIFRecordWriter
{
public:
    // Takes the target's date pattern, or the writer's current one for targets without one.
    explicit TQIFRecordWriter(const TQIFOutputOptions &options);

    // Writes the record of T, closed by "^". Removes every "+" from T's reference, which T
    // keeps.
    void Write(TParsedTransaction &T, IQIFLineSink &sink) const;

private:
    void writeNumber(IQIFLineSink &sink, QChar letter, double value, int decimals) const;
    // The lines after the security name.
    void writeInvestmentLines(const TParsedTransaction &T, const QString &action, const QString &payee,
        const QString &memo, IQIFLineSink &sink) const;
    void writeSplitLines(const TParsedTransaction &T, IQIFLineSink &sink) const;

    TQIFDatePattern FDatePattern;
    QChar FDecimalSeparator;
    int FAmountDecimals;
    int FSharesDecimals;
    bool FAlwaysMarkCleared;
    bool FWritesClearedLine;
};
