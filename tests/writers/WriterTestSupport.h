/*
 * Test helpers build parsed accounts and transactions, with optional split parts, for writer
 * tests. TTestStatement creates accounts first, then transactions against them, and records the
 * transactions in call order for Transactions(). AddSplitPart and TTransactionWithSplits attach
 * split parts to a parent and mark that parent as a split parent.
 */
#pragma once

#include "helpers/DayNumber.h"
#include "model/TParsedTransaction.h"

#include <QStringList>

#include <initializer_list>
#include <memory>
#include <vector>

// Converts each UTF-8 literal in order, so the list matches the given lines one to one.
inline QStringList Lines(std::initializer_list<const char *> lines)
{
    QStringList result;
    for (const char *line : lines)
        result << QString::fromUtf8(line);
    return result;
}

inline QString Text(const char *utf8) { return QString::fromUtf8(utf8); }

inline double March5th2018() { return DayNumberFromDate(QDate(2018, 3, 5)); }

// A stand-alone transaction together with the split parts it refers to.
struct TTransactionWithSplits
{
    TParsedTransaction Transaction;
    // Keeps the parts alive, because Transaction.Split() holds only raw pointers into these
    // objects, which are valid only while this struct exists.
    std::vector<std::unique_ptr<TParsedTransaction>> Parts;

    void AddSplit(const char *memo, const char *category, double amount)
    {
        auto part = std::make_unique<TParsedTransaction>();
        part->SetSplitPart(true);
        part->SetMemo(Text(memo));
        part->SetRawCategory(Text(category));
        part->SetSplitAmount(amount);
        Transaction.SetSplitParent(true);
        // The raw pointer is taken before the move, since the move leaves part empty.
        Transaction.Split().push_back(part.get());
        Parts.push_back(std::move(part));
    }
};

#include "model/TParsedAccount.h"

// Accounts with their transactions, in the order they are to be written.
class TTestStatement
{
public:
    TParsedAccount &AddAccount(const char *name, const char *rawType)
    {
        auto account = std::make_unique<TParsedAccount>();
        account->SetAccountName(Text(name));
        account->SetAccountRawType(Text(rawType));
        FAccounts.push_back(std::move(account));
        // The reference stays valid when FAccounts grows, because only the unique_ptr moves and
        // the account object stays put.
        return *FAccounts.back();
    }

    // Owned by the account.
    TParsedTransaction &AddTransaction(TParsedAccount &account, double amount, const char *payee)
    {
        auto *transaction = new TParsedTransaction(&account);
        transaction->SetDate(March5th2018());
        transaction->SetAmount(amount);
        transaction->SetPayee(Text(payee));
        // Every transaction is dated March5th2018(), and FOrder keeps non-owning pointers in call
        // order.
        FOrder.push_back(transaction);
        return *transaction;
    }

    const std::vector<TParsedTransaction *> &Transactions() const { return FOrder; }

private:
    std::vector<std::unique_ptr<TParsedAccount>> FAccounts;
    std::vector<TParsedTransaction *> FOrder;
};

// A split part belongs to the parent's account; only the parent is written as a record.
inline void AddSplitPart(TParsedTransaction &parent, const char *memo, const char *category, double amount)
{
    // Unlike TTransactionWithSplits::AddSplit, the part is given the parent's account and is not
    // held by a unique_ptr here.
    auto *part = new TParsedTransaction(parent.Account());
    part->SetSplitPart(true);
    part->SetMemo(Text(memo));
    part->SetRawCategory(Text(category));
    part->SetSplitAmount(amount);
    parent.SetSplitParent(true);
    parent.Split().push_back(part);
}
