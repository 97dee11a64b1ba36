/*
 * Groups the loaded transactions by the account they point at, keeping each account's stated
 * closing and available balances and the running-balance check of its transactions. The
 * constructor does all the work; StatusText then reads the gathered accounts to build one line,
 * and AmountText and DateText format the amounts and dates it names.
 */
#include "workspace/TAccountBalances.h"

#include "helpers/DayNumber.h"
#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"
#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"
#include "workspace/ReadBackTexts.h"
#include "workspace/TRepeatedReferences.h"

#include <QHash>
#include <QLocale>
#include <QStringList>

TAccountBalances::TAccountBalances(const std::vector<TParsedTransaction *> &transactions)
{
    // Transactions without an account share one group keyed by a null pointer.
    QHash<const TParsedAccount *, size_t> indexOf;
    std::vector<std::vector<const TParsedTransaction *>> ofAccount;
    for (const TParsedTransaction *transaction : transactions) {
        const TParsedAccount *account = transaction->Account();
        auto found = indexOf.constFind(account);
        if (found == indexOf.cend()) {
            found = indexOf.insert(account, FAccounts.size());
            // The first transaction seen for an account names it for every later line.
            TAccount balances { TRepeatedReferences::AccountText(*transaction), {}, {}, {} };
            if (account) {
                balances.Closing = account->LedgerBalance();
                balances.Available = account->AvailableBalance();
            }
            FAccounts.push_back(std::move(balances));
            ofAccount.emplace_back();
        }
        // Split parts stay out of the running-balance check but still create their account's
        // entry.
        if (!transaction->SplitPart())
            ofAccount[*found].push_back(transaction);
    }
    // Checked only once every transaction is grouped, so each account's list is complete.
    for (size_t i = 0; i < FAccounts.size(); ++i)
        FAccounts[i].Running = TRunningBalanceCheck::Check(ofAccount[i]);
}

QString TAccountBalances::StatusText() const
{
    QStringList parts;
    qsizetype checked = 0;
    qsizetype agreeing = 0;
    QString firstBreak;
    for (const TAccount &account : FAccounts) {
        if (account.Closing) {
            // Balances are scaled to ten-thousandths and rounded, the unit AmountText takes.
            const QString closing = AmountText(qRound64(account.Closing->Amount * 10000.0));
            const QString date = DateText(account.Closing->AsOf);
            parts << (account.Available
                    ? TTranslatableTexts::Text(TextIds::StatusClosingAndAvailableBalance)
                          .arg(
                              account.Account, closing, date, AmountText(qRound64(account.Available->Amount * 10000.0)))
                    : TTranslatableTexts::Text(TextIds::StatusClosingBalance).arg(account.Account, closing, date));
        }
        if (!account.Running.Checked)
            continue;
        ++checked;
        // Only the first break found is reported, in the order the accounts first appeared.
        if (account.Running.Agrees)
            ++agreeing;
        else if (firstBreak.isEmpty())
            firstBreak = TTranslatableTexts::Text(TextIds::StatusRunningBalanceBreaks)
                             .arg(account.Account, QLocale().toString(account.Running.BreakRow),
                                 AmountText(account.Running.Difference));
    }
    if (!firstBreak.isEmpty())
        parts << firstBreak;
    else if (checked > 0)
        parts << TTranslatableTexts::Text(TextIds::StatusRunningBalancesAgree)
                     .arg(QLocale().toString(agreeing), QLocale().toString(qsizetype(FAccounts.size())));
    // Empty when no account states a closing balance and none was checked.
    return parts.join(QStringLiteral("; "));
}

QString TAccountBalances::AmountText(qint64 tenThousandths)
{
    // A whole number of cents is shown with 2 places: 12345600 ten-thousandths become 123456
    // cents, "1,234.56"; otherwise every unit place is shown.
    if (tenThousandths % 100 == 0)
        return DisplayAmount(tenThousandths / 100, 2);
    return DisplayAmount(tenThousandths, TRunningBalanceCheck::UnitDecimals);
}

// The date in ISO form, year-month-day.
QString TAccountBalances::DateText(double dayNumber) { return DateFromDayNumber(dayNumber).toString(Qt::ISODate); }
