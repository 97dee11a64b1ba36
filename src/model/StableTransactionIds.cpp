#include "model/StableTransactionIds.h"

#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"

#include <QCryptographicHash>
#include <QHash>

namespace {

// Fields are joined with a separator that no statement text carries.
constexpr QChar FieldSeparator = QChar(0x1F);

QString contentKey(const QString &accountKey, const TParsedTransaction &transaction)
{
    // Amounts in ten-thousandths: every currency's smallest unit, free of floating-point noise.
    const qint64 amountUnits = qRound64(transaction.Amount() * 10000.0);
    const qint64 day = qRound64(transaction.Date());
    return accountKey + FieldSeparator + QString::number(day) + FieldSeparator + QString::number(amountUnits)
        + FieldSeparator + transaction.Payee() + FieldSeparator + transaction.Memo();
}

QString digestOf(const QString &key)
{
    const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.left(10).toHex());
}

} // namespace

QString StableAccountKey(const TParsedAccount &account)
{
    if (!account.AccountNumber().isEmpty())
        return QStringLiteral("n:") + account.AccountNumber() + FieldSeparator + account.SubAccountID();
    return QStringLiteral("t:") + QString::number(account.AccountType()) + FieldSeparator + account.AccountName();
}

std::vector<QString> StableTransactionIds(
    const QString &accountKey, const std::vector<const TParsedTransaction *> &transactions)
{
    std::vector<QString> ids;
    ids.reserve(transactions.size());
    QHash<QString, int> occurrences;
    for (const TParsedTransaction *transaction : transactions) {
        const QString digest = digestOf(contentKey(accountKey, *transaction));
        const int occurrence = ++occurrences[digest];
        ids.push_back(digest + u'-' + QString::number(occurrence));
    }
    return ids;
}
