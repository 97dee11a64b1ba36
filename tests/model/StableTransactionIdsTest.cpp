#include "model/StableTransactionIds.h"
#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"
#include "model/TStableIdsMadeAhead.h"
#include "model/TTransactionId.h"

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
    std::vector<QString> texts;
    for (const TStableId &id : StableIds(StableAccountKey(account), transactions))
        texts.push_back(id.Text());
    return texts;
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

// Files already written and the memory of converted transactions carry these IDs: how they
// are computed may change, their values may not. The texts take every way into UTF-8 there is.
TEST(StableTransactionIds, ValuesOfEarlierConversionsStay)
{
    const std::vector<QString> ids = idsOf(u"0012345"_qs,
        { { 46000, -4.5, u"Cafe" }, { 46000, -4.5, u"Cafe" }, { 46001.75, 1234.5678, u"Caf\u00e9 \u20ac \u6771\u4eac" },
            { 46002, -0.00005, u"\U0001F600 smile" }, { 46003, 7, u"lone \xD800 surrogate" }, { 0, 0, u"" } });
    EXPECT_EQ(ids,
        (std::vector<QString> { u"34a06cbccec53c1228d0-1"_qs, u"34a06cbccec53c1228d0-2"_qs,
            u"e39f7ef06b106017e916-1"_qs, u"5a98cae58b36d8d5ddd3-1"_qs, u"18442023649212240b74-1"_qs,
            u"804e5a5b3068100f094b-1"_qs }));
}

// A writer asks for the IDs while a thread of their own is still making them, runs of them at a
// time: each is the one StableIds gives, however it is asked, and leaving early stops the making.
// Identical rows every few thousand make occurrence numbers that cross the runs.
TEST(StableTransactionIds, MadeAheadGivesWhatStableIdsGives)
{
    TParsedAccount account;
    account.SetAccountNumber(u"0012345"_qs);
    std::vector<const TParsedTransaction *> transactions;
    for (int i = 0; i < 20000; ++i) {
        auto *transaction = new TParsedTransaction(&account);
        transaction->SetDate(46000 + i % 3001);
        transaction->SetAmount(-4.5);
        transaction->SetPayee(u"Cafe"_qs);
        transactions.push_back(transaction);
    }
    const QString accountKey = StableAccountKey(account);
    const std::vector<TStableId> expected = StableIds(accountKey, transactions);
    ASSERT_EQ(expected.back().Occurrence, 7);

    const auto given = [&transactions] { return std::span<const TParsedTransaction *const>(transactions); };
    TStableIdsMadeAhead inOrder(accountKey, transactions.size(), given);
    for (std::size_t i = 0; i < transactions.size(); ++i)
        ASSERT_EQ(inOrder.At(i).Text(), expected[i].Text()) << i;

    TStableIdsMadeAhead lastFirst(accountKey, transactions.size(), given);
    for (std::size_t i = transactions.size(); i-- > 0;)
        ASSERT_EQ(lastFirst.At(i).Text(), expected[i].Text()) << i;

    TStableIdsMadeAhead leftEarly(accountKey, transactions.size(), given);
    EXPECT_EQ(leftEarly.At(0).Text(), expected[0].Text());
}

// A made ID is held as its digest, yet every reader of IDs (repeats, the memory, written
// files) sees the text it always saw.
TEST(TransactionId, MadeIdReadsComparesAndHashesAsItsText)
{
    TStableId made;
    made.Digest = { 0x34, 0xa0, 0x6c, 0xbc, 0xce, 0xc5, 0x3c, 0x12, 0x28, 0xd0 };
    made.Occurrence = 12;
    const TTransactionId id(made);
    const QString text = u"34a06cbccec53c1228d0-12"_qs;
    EXPECT_TRUE(id.IsMade());
    EXPECT_FALSE(id.isEmpty());
    EXPECT_EQ(id.Text(), text);
    EXPECT_EQ(id.Chars().Text(), text);

    const TTransactionId bank(text);
    EXPECT_FALSE(bank.IsMade());
    EXPECT_EQ(id, bank);
    EXPECT_EQ(qHash(id, 7), qHash(bank, 7));
    EXPECT_FALSE(id == TTransactionId(u"34a06cbccec53c1228d0-1"_qs));

    EXPECT_TRUE(TTransactionId().isEmpty());
    EXPECT_TRUE(TTransactionId(QString()).isEmpty());

    TParsedTransaction transaction;
    transaction.SetMadeId(made);
    EXPECT_EQ(transaction.Reference(), text);
    transaction.SetReference(u"A17"_qs);
    EXPECT_FALSE(transaction.Id().IsMade());
    EXPECT_EQ(transaction.Reference(), u"A17"_qs);
}

} // namespace
