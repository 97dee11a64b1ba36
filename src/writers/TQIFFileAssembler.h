#pragma once

#include "writers/TQIFOutputOptions.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <span>

class IQIFLineSink;
class TParsedTransaction;

// Builds a whole QIF file from transactions in the order they are to be written: the account
// list (for targets that want one), the security list, then each account's type header and
// records. Records are written with the writer's current date pattern for targets without a
// fixed one, so the caller sets that pattern first. Writing a record removes every "+" from
// the transaction's reference. Null entries are skipped.
class TQIFFileAssembler
{
public:
    // The file's text, every line ended by CR LF.
    static QString AssembleText(std::span<TParsedTransaction *const> transactions, const TQIFOutputOptions &options);

    // The file's bytes in the target's character set.
    static QByteArray AssembleQIFFile(
        std::span<TParsedTransaction *const> transactions, const TQIFOutputOptions &options);

    // The same bytes handed to `write` a piece at a time, so that a large file never sits in
    // memory whole; false when `write` failed. An observer, when given, is shown every line
    // and record end the file gets, as text, while it is written.
    static bool WriteQIFFile(std::span<TParsedTransaction *const> transactions, const TQIFOutputOptions &options,
        const std::function<bool(QByteArrayView)> &write, IQIFLineSink *observer = nullptr);
};
