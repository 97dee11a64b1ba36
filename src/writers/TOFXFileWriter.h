#pragma once

#include "writers/TOFXOutputOptions.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>
#include <vector>

class TParsedAccount;
class TParsedTransaction;

// What a written OFX file lacks that an importer may miss.
struct TOFXWriteNotes
{
    // The accounts (by their ACCTID) whose closing balance is unknown, so their LEDGERBAL was
    // left out rather than invented.
    QStringList AccountsWithoutBalance;
    // The institution fields a QFX or QBO file was written without: "INTU.BID", "ORG", "FID".
    QStringList MissingInstitutionFields;
};

// One statement as it was meant to be written, for the comparison with the file read back.
struct TOFXWrittenStatement
{
    QString AccountId;
    qint64 Records = 0;
    // In cents.
    qint64 Amount = 0;
    // An order-sensitive digest of each record's FITID, day posted and amount as written.
    quint64 Digest = 0;
};

// Writes transactions as an OFX-family file: the header, the signon response (with the
// institution block for QFX and QBO), one statement per account (bank, card and investment
// accounts in their message sets), and the securities the investment statements use.
class TOFXFileWriter
{
public:
    TOFXFileWriter() = delete;

    // The bytes handed to `write` a piece at a time; false when `write` failed. Each out
    // parameter, when given, is filled.
    static bool Write(std::span<TParsedTransaction *const> transactions, const TOFXOutputOptions &options,
        const std::function<bool(QByteArrayView)> &write, TOFXWriteNotes *notes = nullptr,
        std::vector<TOFXWrittenStatement> *statements = nullptr);
    // The whole file at once.
    static QByteArray Assemble(std::span<TParsedTransaction *const> transactions, const TOFXOutputOptions &options,
        TOFXWriteNotes *notes = nullptr);

    // The account's ID in the file: the bank's number, or its name when it has none.
    static QString AccountId(const TParsedAccount *account, const QString &defaultAccountLabel);
    // One step of the digest of TOFXWrittenStatement.
    static quint64 AddToDigest(quint64 digest, QStringView fitId, double dayNumber, double amount);
};
