#pragma once

#include "helpers/TSharedTexts.h"
#include "model/Callbacks.h"
#include "readers/TCsvProfile.h"
#include "readers/TCsvRowReader.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TParsedAccount;

// Builds the accounts and transactions of one CSV statement from its rows: one account, or one
// per currency in the order each first appears; the name and number the profile gives (a
// number may come from the lines above the header); IDs for transactions the file gives none;
// running balances from a balance column, and the last row's balance as the account's closing
// balance.
// Nothing reaches the caller before Deliver, so a reading that stops leaves nothing behind.
class TCsvAccountBuilder
{
public:
    TCsvAccountBuilder(const TCsvProfile &profile, const QStringList &preamble);
    ~TCsvAccountBuilder();
    TCsvAccountBuilder(const TCsvAccountBuilder &) = delete;
    TCsvAccountBuilder &operator=(const TCsvAccountBuilder &) = delete;

    void Add(const TCsvRow &row);
    // Hands every transaction over, account by account, each in the file's order, numbered
    // from 1; returns how many.
    int Deliver(const TImportItemCallback &viewCallback);

private:
    struct TAccount;
    TAccount &accountFor(const QString &currency);

    const TCsvProfile &FProfile;
    QString FNumber;
    bool FGenerateIds;
    // The rows of one day mostly write its date alike: kept once, not once per transaction.
    // Room for decades of days.
    TSharedTexts FRawDates { 16384 };
    std::vector<std::unique_ptr<TAccount>> FAccounts;
};
