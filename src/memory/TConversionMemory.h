#pragma once

#include "memory/TSqliteConnection.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// What was converted before: per account, every transaction written to a QIF file, with the
// conversion (when, to which file) that wrote it last. Kept in an SQLite database in WAL mode,
// opened on first use so that a start that never asks pays nothing, and written in one
// transaction per conversion, so that two conversions at once both land.
//
// The memory is a convenience: nothing here fails a conversion. A database that cannot be
// opened or is damaged is renamed aside (kept for whoever wants to look) and a new one started;
// what went wrong waits in TakeProblems() for the caller to tell the user.
class TConversionMemory
{
public:
    // A transaction as the memory knows it within its account: the day it happened and a digest
    // of its ID. The day lets a look-up read only what was written around the statement's days.
    struct TKey
    {
        std::uint32_t Day = 0;
        std::uint32_t Digest = 0;
    };

    struct TAccount
    {
        // What tells one bank account from another across statements.
        QString Identity;
        // How the user knows it.
        QString Label;
    };
    struct TWrittenAccount
    {
        TAccount Account;
        std::vector<TKey> Keys;
    };
    struct TConversion
    {
        qint64 Id = 0;
        QDateTime When;
        QString Output;
    };
    struct TRememberedAccount
    {
        TAccount Account;
        qint64 Transactions = 0;
    };
    struct TProblem
    {
        enum TKind
        {
            SetAside,
            CannotWrite
        };
        TKind Kind = CannotWrite;
        // SetAside: where the old database now is.
        QString SetAsidePath;
        // SQLite's words for what went wrong.
        QString Detail;
    };

    explicit TConversionMemory(QString databasePath);

    const QString &DatabasePath() const { return FPath; }

    // `dayNumber`: the transaction's date (0 when it has none); `kind` tells IDs of different
    // origins apart.
    static TKey KeyOf(double dayNumber, QStringView kind, QStringView transactionId);

    // Remembers one written file; false when the database could not be written.
    bool Record(const QString &output, const QDateTime &when, const std::vector<TWrittenAccount> &accounts);
    // For each key of the account, the conversion that wrote it last; 0 for a key never written.
    // Reads nothing and creates nothing while there is no database.
    std::vector<qint64> ConversionsOf(const QString &accountIdentity, const std::vector<TKey> &keys);
    std::optional<TConversion> Conversion(qint64 id);
    // The accounts with remembered transactions, by label.
    std::vector<TRememberedAccount> Accounts();
    bool Forget(const QString &accountIdentity);
    bool ForgetAll();

    // What went wrong since last asked, oldest first.
    std::vector<TProblem> TakeProblems();

private:
    // Runs `operation` on the open database; a damaged database is set aside and, when
    // `writing`, the operation runs once more on a new one.
    template <typename TOperation> bool withDatabase(bool writing, TOperation &&operation);
    int open(TSqliteConnection::TOpenMode mode);
    int configure();
    template <typename TBody> int inTransaction(TBody &&body);
    bool setAside(int result);
    // The account's number in the database; 0 when it has none.
    qint64 accountId(const QString &identity, int &result);

    QString FPath;
    TSqliteConnection FConnection;
    std::vector<TProblem> FProblems;
};
