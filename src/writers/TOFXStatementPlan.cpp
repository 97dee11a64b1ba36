#include "writers/TOFXStatementPlan.h"

#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"

#include <QHash>

#include <algorithm>

TOFXStatementPlan::TKind TOFXStatementPlan::KindOf(const TParsedAccount *account, const QString &defaultAccountType)
{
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
    std::span<TParsedTransaction *const> transactions, const QString &defaultAccountType)
{
    QHash<const TParsedAccount *, std::size_t> positions;
    // Transactions come in runs of one account: the hash is asked only when the account changes.
    std::size_t current = 0;
    for (TParsedTransaction *transaction : transactions) {
        if (!transaction || transaction->SplitPart())
            continue;
        const TParsedAccount *account = transaction->Account();
        if (FStatements.empty() || FStatements[current].Account != account) {
            auto position = positions.constFind(account);
            if (position == positions.constEnd()) {
                position = positions.insert(account, FStatements.size());
                FStatements.push_back(
                    { KindOf(account, defaultAccountType), account, {}, transaction->Date(), transaction->Date() });
            }
            current = *position;
        }
        TStatement &statement = FStatements[current];
        statement.Transactions.push_back(transaction);
        statement.Start = std::min(statement.Start, transaction->Date());
        statement.End = std::max(statement.End, transaction->Date());
    }
    std::stable_sort(FStatements.begin(), FStatements.end(),
        [](const TStatement &first, const TStatement &second) { return first.Kind < second.Kind; });
}
