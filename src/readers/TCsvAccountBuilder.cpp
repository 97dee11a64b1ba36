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

// The transactions day by day, each day's in the file's order, the days in the order they first
// appear: day n is ByDay[Starts[n]] up to the next day's start.
struct TDays
{
    std::vector<TParsedTransaction *> ByDay;
    std::vector<qsizetype> Starts;
};

TDays groupByDay(const std::vector<TParsedTransaction *> &transactions)
{
    TDays days;
    QHash<qint64, quint32> slotOfDay;
    std::vector<quint32> slots;
    slots.reserve(transactions.size());
    qint64 lastDay = 0;
    for (const TParsedTransaction *transaction : transactions) {
        const qint64 day = qRound64(transaction->Date());
        // Rows of one day mostly stand together: their day is looked up once.
        if (slots.empty() || day != lastDay) {
            auto found = slotOfDay.constFind(day);
            if (found == slotOfDay.cend()) {
                found = slotOfDay.insert(day, quint32(days.Starts.size()));
                days.Starts.push_back(0);
            }
            slots.push_back(*found);
            lastDay = day;
        } else {
            slots.push_back(slots.back());
        }
        ++days.Starts[slots.back()];
    }
    qsizetype start = 0;
    for (qsizetype &count : days.Starts)
        start += std::exchange(count, start);
    days.ByDay.resize(transactions.size());
    std::vector<qsizetype> next = days.Starts;
    for (std::size_t i = 0; i < transactions.size(); ++i)
        days.ByDay[std::size_t(next[slots[i]]++)] = transactions[i];
    return days;
}

// Identical transactions share their day, and IDs are numbered among identical transactions:
// asking for one day's IDs at a time gives the same IDs without holding those of a whole
// statement, with the table that numbers them, at once.
void giveStableIds(const QString &accountKey, const std::vector<TParsedTransaction *> &transactions)
{
    const TDays days = groupByDay(transactions);
    std::vector<const TParsedTransaction *> day;
    for (std::size_t n = 0; n < days.Starts.size(); ++n) {
        const auto first = days.ByDay.cbegin() + days.Starts[n];
        const auto last = n + 1 < days.Starts.size() ? days.ByDay.cbegin() + days.Starts[n + 1] : days.ByDay.cend();
        day.assign(first, last);
        const std::vector<TStableId> ids = StableIds(accountKey, day);
        for (std::size_t i = 0; i < ids.size(); ++i)
            first[qsizetype(i)]->SetMadeId(ids[i]);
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
        transaction->SetRawDate(FRawDates.Shared(row.RawDate));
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
