/*
 * Builds an OFX file's statements in one pass over the transactions. Each non-null transaction
 * that is not a split part joins its account's statement, which is created when the account first
 * appears. The same pass widens the statement's date range, collects ID hashes and, on request,
 * checks code page 1252. Statements are then stable-sorted by kind, so bank comes before card
 * before investment, and accounts of one kind keep their first-appearance order.
 */
#include "writers/TOFXStatementPlan.h"

#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"
#include "model/TransactionPrefetch.h"
#include "writers/TOFXMarkup.h"
#include "writers/TOFXTransactionFields.h"
#include "writers/TOFXTransactionIds.h"

#include <QHash>

#include <algorithm>

namespace {

// A made ID is digits, letters a to f and a dash: only a bank's ID needs looking at.
bool textsFitWindows1252(const TParsedTransaction &transaction)
{
    const auto fits = [](QStringView text) { return TOFXMarkup::FitsWindows1252(text); };
    return fits(TOFXTransactionFields::Payee(transaction)) && fits(transaction.Memo())
        && (transaction.Id().IsMade() || fits(transaction.Id().Chars().Text())) && fits(transaction.CheckNum())
        && fits(transaction.SecurityName());
}

} // namespace

TOFXStatementPlan::TKind TOFXStatementPlan::KindOf(const TParsedAccount *account, const QString &defaultAccountType)
{
    // A null account counts as untyped, so the default type decides its kind; every type other
    // than credit card or investment ends as Bank.
    std::uint8_t type = account ? account->AccountType() : std::uint8_t(TParsedAccount::atUnknown);
    if (type == TParsedAccount::atUnknown)
        type = TParsedAccount::GetAccountType(defaultAccountType);
    if (type == TParsedAccount::atCreditCard)
        return TKind::Card;
    if (type == TParsedAccount::atInvestment)
        return TKind::Investment;
    return TKind::Bank;
}

TOFXStatementPlan::TOFXStatementPlan(
    std::span<TParsedTransaction *const> transactions, const QString &defaultAccountType, bool checkTexts)
    : FTextsFitWindows1252(checkTexts)
{
    QHash<const TParsedAccount *, std::size_t> positions;
    // Transactions come in runs of one account: the hash is asked only when the account changes.
    std::size_t current = 0;
    ForEachTransactionPrefetched(
        transactions.size(), [&transactions](std::size_t i) { return transactions[i]; },
        [&](std::size_t i) {
            TParsedTransaction *transaction = transactions[i];
            if (!transaction || transaction->SplitPart())
                return true;
            const TParsedAccount *account = transaction->Account();
            // Only the first transaction or an account change reaches the hash; current stays a
            // valid index because FStatements only grows until the sort.
            if (FStatements.empty() || FStatements[current].Account != account) {
                auto position = positions.constFind(account);
                if (position == positions.constEnd()) {
                    position = positions.insert(account, FStatements.size());
                    // Start and End begin at the first transaction's date and widen through min
                    // and max below.
                    FStatements.push_back({ KindOf(account, defaultAccountType), account, {}, transaction->Date(),
                        transaction->Date(), {} });
                }
                current = *position;
            }
            TStatement &statement = FStatements[current];
            statement.Transactions.push_back(transaction);
            statement.Start = std::min(statement.Start, transaction->Date());
            statement.End = std::max(statement.End, transaction->Date());
            statement.IdHashes.push_back(TOFXTransactionIds::IdHash(*transaction));
            // After one transaction fails, the flag stays false and later transactions are not
            // checked.
            if (FTextsFitWindows1252)
                FTextsFitWindows1252 = textsFitWindows1252(*transaction);
            return true;
        });
    // Relies on TKind's declared order Bank, Card, Investment; stability keeps same-kind accounts
    // in first-appearance order.
    std::stable_sort(FStatements.begin(), FStatements.end(),
        [](const TStatement &first, const TStatement &second) { return first.Kind < second.Kind; });
}
