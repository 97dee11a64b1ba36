#pragma once

// Large statements made up for the QIF writing benchmarks: accounts with their transactions,
// in the order they are to be written.
#include "helpers/DayNumber.h"
#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"

#include <memory>
#include <vector>

constexpr int TransactionCount = 100000;

enum class TStatementKind
{
    // A checking, a card and a brokerage account; one payee in sixteen carries a non-ASCII
    // letter.
    Mixed,
    // Only the checking and the card account: plain bank records.
    Bank,
    // Bank records whose payees are all written in Japanese.
    JapaneseBank,
};

// Records interleaved in runs of ten between the accounts; a few records are split.
class TLargeStatement
{
public:
    explicit TLargeStatement(TStatementKind kind, int count = TransactionCount)
    {
        std::vector<const char *> types { "CHECKING", "CREDITCARD" };
        if (kind == TStatementKind::Mixed)
            types.push_back("INVESTMENT");
        for (const char *type : types) {
            auto account = std::make_unique<TParsedAccount>();
            account->SetAccountName(QString::fromLatin1(type).toLower());
            account->SetAccountRawType(QString::fromLatin1(type));
            FAccounts.push_back(std::move(account));
        }
        const double firstDay = DayNumberFromDate(QDate(2018, 1, 1));
        FTransactions.reserve(std::size_t(count));
        for (int i = 0; i < count; ++i) {
            TParsedAccount *account = FAccounts[size_t(i / 10) % FAccounts.size()].get();
            auto *T = new TParsedTransaction(account);
            T->SetDate(firstDay + i % 1500);
            T->SetAmount((i % 2 ? 1 : -1) * (i % 10000) / 100.0);
            T->SetCheckNum(QString::number(1000 + i));
            T->SetPayee(payee(kind, i));
            T->SetMemo(QStringLiteral("Card purchase 4411"));
            T->SetRawCategory(QStringLiteral("Food:Groceries"));
            T->SetCleared(QStringLiteral("R"));
            if (account->AccountRawType() == QLatin1StringView("INVESTMENT")) {
                T->SetSecurityName(QStringLiteral("Fund %1").arg(i % 50));
                T->SetTicker(QStringLiteral("F%1").arg(i % 50));
                T->SetInvestmentAction(QStringLiteral("BUYMF"));
                T->SetQuantity(3 + i % 7);
            }
            if (i % 100 == 0)
                addSplits(*T);
            FTransactions.push_back(T);
        }
    }

    const std::vector<TParsedTransaction *> &Transactions() const { return FTransactions; }

private:
    static QString payee(TStatementKind kind, int i)
    {
        if (kind == TStatementKind::JapaneseBank)
            return QStringLiteral(u"東京スーパー %1").arg(i);
        if (kind == TStatementKind::Mixed && i % 16 == 0)
            return QStringLiteral(u"Café Müller %1").arg(i);
        return QStringLiteral("Grocery Store %1").arg(i);
    }

    static void addSplits(TParsedTransaction &parent)
    {
        for (const double amount : { -12.5, -7.25 }) {
            auto *part = new TParsedTransaction(parent.Account());
            part->SetSplitPart(true);
            part->SetSplitAmount(amount);
            part->SetRawCategory(QStringLiteral("Household"));
            parent.SetSplitParent(true);
            parent.Split().push_back(part);
        }
    }

    std::vector<std::unique_ptr<TParsedAccount>> FAccounts;
    std::vector<TParsedTransaction *> FTransactions;
};

// Made once per kind, on first use.
template <TStatementKind Kind> const TLargeStatement &statement()
{
    static const TLargeStatement instance(Kind);
    return instance;
}
