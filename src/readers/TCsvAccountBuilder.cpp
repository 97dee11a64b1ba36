#include "readers/TCsvAccountBuilder.h"

#include "model/StableTransactionIds.h"
#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"

#include <QHash>
#include <QRegularExpression>

#include <optional>
#include <utility>

namespace {

QString numberFrom(const TCsvProfile &profile, const QStringList &preamble)
{
    if (profile.NumberPreamble.pattern().isEmpty())
        return profile.AccountNumber;
    for (const QString &line : preamble) {
        const QRegularExpressionMatch match = profile.NumberPreamble.match(line);
        if (match.hasMatch())
            return match.captured(1).trimmed();
    }
    return {};
}

std::uint8_t typeCode(const QString &type)
{
    if (type == QLatin1StringView("Oth A"))
        return TParsedAccount::atOtherAsset;
    if (type == QLatin1StringView("Oth L"))
        return TParsedAccount::atOtherLiability;
    return TParsedAccount::GetAccountType(type);
}

// The balance of the account's last row in time that states one. A file may list its newest
// rows first; rows of one day keep the file's order.
std::optional<TParsedAccount::TBalance> closingBalance(const std::vector<TParsedTransaction *> &transactions)
{
    if (transactions.empty())
        return std::nullopt;
    const bool newestFirst = int(transactions.front()->Date()) > int(transactions.back()->Date());
    const TParsedTransaction *last = nullptr;
    for (const TParsedTransaction *transaction : transactions) {
        if (!transaction->HasRunningBalance())
            continue;
        const int day = int(transaction->Date());
        if (!last || day > int(last->Date()) || (!newestFirst && day == int(last->Date())))
            last = transaction;
    }
    if (!last)
        return std::nullopt;
    return TParsedAccount::TBalance { last->RunningBalance(), last->Date() };
}

// Identical transactions share their day, and IDs are numbered among identical transactions:
// asking for one day's IDs at a time gives the same IDs without holding those of a whole
// statement, with the table that numbers them, at once.
void giveStableIds(const QString &accountKey, const std::vector<TParsedTransaction *> &transactions)
{
    const auto dayOf = [](const TParsedTransaction *transaction) { return qRound64(transaction->Date()); };
    // The rows of each day, in the file's order, the days in the order they first appear.
    QHash<qint64, qsizetype> slotOfDay;
    std::vector<qsizetype> dayStarts;
    for (const TParsedTransaction *transaction : transactions) {
        const auto found = slotOfDay.constFind(dayOf(transaction));
        if (found == slotOfDay.cend()) {
            slotOfDay.insert(dayOf(transaction), qsizetype(dayStarts.size()));
            dayStarts.push_back(1);
        } else {
            ++dayStarts[std::size_t(*found)];
        }
    }
    qsizetype start = 0;
    for (qsizetype &count : dayStarts)
        start += std::exchange(count, start);
    std::vector<TParsedTransaction *> byDay(transactions.size());
    std::vector<qsizetype> next = dayStarts;
    for (TParsedTransaction *transaction : transactions)
        byDay[std::size_t(next[std::size_t(slotOfDay.value(dayOf(transaction)))]++)] = transaction;

    std::vector<const TParsedTransaction *> day;
    for (std::size_t slot = 0; slot < dayStarts.size(); ++slot) {
        const auto first = byDay.cbegin() + dayStarts[slot];
        const auto last = slot + 1 < dayStarts.size() ? byDay.cbegin() + dayStarts[slot + 1] : byDay.cend();
        day.assign(first, last);
        const std::vector<QString> ids = StableTransactionIds(accountKey, day);
        for (std::size_t i = 0; i < ids.size(); ++i)
            first[qsizetype(i)]->SetReference(ids[i]);
    }
}

} // namespace

// An account while it is read: owned here until its transactions are handed over.
struct TCsvAccountBuilder::TAccount
{
    QString Currency;
    std::unique_ptr<TParsedAccount> Account = std::make_unique<TParsedAccount>();
    std::vector<TParsedTransaction *> Transactions;
};

TCsvAccountBuilder::TCsvAccountBuilder(const TCsvProfile &profile, const QStringList &preamble)
    : FProfile(profile)
    , FNumber(numberFrom(profile, preamble))
    , FGenerateIds(profile.Column(TCsvRole::Id).isEmpty())
{
}

TCsvAccountBuilder::~TCsvAccountBuilder() = default;

TCsvAccountBuilder::TAccount &TCsvAccountBuilder::accountFor(const QString &currency)
{
    const QString key = FProfile.SplitByCurrency ? currency : QString();
    for (const std::unique_ptr<TAccount> &account : FAccounts)
        if (account->Currency == key)
            return *account;
    auto account = std::make_unique<TAccount>();
    account->Currency = key;
    TParsedAccount &parsed = *account->Account;
    QString name = FProfile.AccountName.isEmpty() ? FNumber : FProfile.AccountName;
    // One account per currency: the currency tells them apart in the accounting program.
    if (!key.isEmpty())
        name = name.isEmpty() ? key : name + u' ' + key;
    parsed.SetAccountName(name);
    parsed.SetAccountNumber(FNumber);
    parsed.SetSubAccountID(key);
    parsed.SetAccountRawType(FProfile.AccountType);
    parsed.SetAccountType(typeCode(FProfile.AccountType));
    FAccounts.push_back(std::move(account));
    return *FAccounts.back();
}

void TCsvAccountBuilder::Add(const TCsvRow &row)
{
    TAccount &account = accountFor(row.Currency);
    auto *transaction = new TParsedTransaction(account.Account.get()); // owned by the account
    if (!row.RawDate.isEmpty())
        transaction->SetRawDate(row.RawDate);
    transaction->SetDate(row.Date);
    transaction->SetAmount(row.Amount);
    transaction->SetPayee(row.Payee);
    if (!row.Memo.isEmpty())
        transaction->SetMemo(row.Memo);
    transaction->SetCheckNum(row.Number);
    if (!row.Category.isEmpty())
        transaction->SetRawCategory(row.Category);
    transaction->SetReference(row.Id);
    if (row.Balance)
        transaction->SetRunningBalance(*row.Balance);
    account.Transactions.push_back(transaction);
}

int TCsvAccountBuilder::Deliver(const TImportItemCallback &viewCallback)
{
    int row = 0;
    for (const std::unique_ptr<TAccount> &account : FAccounts) {
        if (FGenerateIds)
            giveStableIds(StableAccountKey(*account->Account), account->Transactions);
        account->Account->SetLedgerBalance(closingBalance(account->Transactions));
        // From here the account registry keeps the account.
        account->Account.release();
        for (TParsedTransaction *transaction : account->Transactions) {
            transaction->SetRow(++row);
            if (viewCallback)
                viewCallback(transaction);
        }
    }
    FAccounts.clear();
    return row;
}
