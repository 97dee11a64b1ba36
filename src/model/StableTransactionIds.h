#pragma once

#include <QString>

#include <vector>

class TParsedAccount;
class TParsedTransaction;

// IDs for transactions whose statement gives none. Two downloads of the same account that
// overlap give the overlapping transactions the same IDs, so they are recognised as repeats,
// while two identical purchases on one day stay two: the ID is a digest of the account, date,
// amount, payee and memo plus the occurrence number among identical transactions.

// The account as the IDs know it: its number and sub-account when it has a number, otherwise
// its type and name.
QString StableAccountKey(const TParsedAccount &account);

// One ID per transaction, in the order given (the statement's order, which numbers the
// occurrences). Split parts are given no ID: pass the transactions that are written.
std::vector<QString> StableTransactionIds(
    const QString &accountKey, const std::vector<const TParsedTransaction *> &transactions);
