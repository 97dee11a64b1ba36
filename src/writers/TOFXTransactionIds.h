#pragma once

#include <QHash>
#include <QString>

#include <span>

class TParsedAccount;
class TParsedTransaction;

// The FITID of each transaction written for one account: the bank's own ID when no other
// transaction written for the account has it; otherwise, or without one, the stable ID made
// from the transaction's content and its occurrence number among identical transactions, so
// that identical purchases on one day stay two and converting again gives the same IDs.
class TOFXTransactionIds
{
public:
    // `written` are the account's transactions that are written, in any order.
    TOFXTransactionIds(const TParsedAccount *account, std::span<const TParsedTransaction *const> written);

    const QString &Of(const TParsedTransaction &transaction) const;

private:
    QHash<const TParsedTransaction *, QString> FGenerated;
};
