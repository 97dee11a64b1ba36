#include "model/StableTransactionIds.h"
#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct TRow
{
    double Date;
    double Amount;
    const char16_t *Payee;
};

std::vector<QString> idsOf(const QString &accountNumber, const std::vector<TRow> &rows)
{
    TParsedAccount account;
    account.SetAccountNumber(accountNumber);
    std::vector<const TParsedTransaction *> transactions;
    for (const TRow &row : rows) {
        auto *transaction = new TParsedTransaction(&account);
        transaction->SetDate(row.Date);
        transaction->SetAmount(row.Amount);
        transaction->SetPayee(QString::fromUtf16(row.Payee));
        transactions.push_back(transaction);
    }
    return StableTransactionIds(StableAccountKey(account), transactions);
}

TEST(StableTransactionIds, IdenticalRowsStayDistinctAndOverlappingDownloadsAgree)
{
    const std::vector<QString> first
        = idsOf(u"123"_qs, { { 46000, -4.5, u"Cafe" }, { 46000, -4.5, u"Cafe" }, { 46001, 10, u"Salary" } });
    EXPECT_NE(first[0], first[1]);
    EXPECT_TRUE(first[0].endsWith(u"-1"_qs));
    EXPECT_TRUE(first[1].endsWith(u"-2"_qs));

    // A later download starting at the salary gives it the same ID.
    const std::vector<QString> later = idsOf(u"123"_qs, { { 46001, 10, u"Salary" }, { 46002, -1, u"Bus" } });
    EXPECT_EQ(later[0], first[2]);

    // Another account, or another amount, never shares an ID.
    EXPECT_NE(idsOf(u"456"_qs, { { 46001, 10, u"Salary" } })[0], first[2]);
    EXPECT_NE(idsOf(u"123"_qs, { { 46001, 10.01, u"Salary" } })[0], first[2]);
}

} // namespace
