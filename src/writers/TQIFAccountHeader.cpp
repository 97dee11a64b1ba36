/*
 * Builds the QIF lines that start an account's records. The type word comes from the account's raw
 * type or from the default type, and the name comes from the account or from the default label.
 * QIFAccountInfo writes the !Type: header into a cleared list. When the target's account-block
 * rule allows that type word, it also appends an !ACCOUNT block to a separate list that the caller
 * keeps across accounts.
 */
#include "writers/TQIFAccountHeader.h"

#include "model/TParsedAccount.h"
#include "writers/TQIFTargets.h"
#include "writers/TQIFWriter.h"

namespace {

const QString &investmentWord()
{
    // One shared string, so listsAccount compares against the exact word that QIFAccountType
    // returns.
    static const QString word = QStringLiteral("Invst");
    return word;
}

bool listsAccount(TAccountBlockRule rule, const QString &accountWord)
{
    switch (rule) {
    case TAccountBlockRule::Always:
        return true;
    case TAccountBlockRule::InvestmentOnly:
        // InvestmentOnly lists an account only when its word is Invst.
        return accountWord == investmentWord();
    case TAccountBlockRule::Never:
        break;
    }
    return false;
}

} // namespace

QString TQIFAccountHeader::QIFAccountType(const QString &RawType, const QString &DefaultAccountType)
{
    // Other assets and liabilities, credit lines and savings have no QIF word of their own
    // that every target accepts; they are written as bank accounts.
    switch (TParsedAccount::GetAccountType(RawType.isEmpty() ? DefaultAccountType : RawType)) {
    case TParsedAccount::atCreditCard:
        return QStringLiteral("CCard");
    case TParsedAccount::atCash:
        return QStringLiteral("Cash");
    case TParsedAccount::atInvestment:
        return investmentWord();
    default:
        return QStringLiteral("Bank");
    }
}

QString TQIFAccountHeader::AccountLabel(const TParsedAccount *A, const QString &DefaultAccountLabel)
{
    const QString rawName = A ? A->AccountName() : QString();
    // An empty name falls back to the default label, as a null account does.
    return rawName.isEmpty() ? DefaultAccountLabel : rawName;
}

QStringList &TQIFAccountHeader::QIFAccountInfo(const TParsedAccount *A, QStringList &QIFLines,
    QStringList &AccountLines, const QString &DefaultAccountType, const QString &DefaultAccountLabel,
    std::uint8_t QIFTarget)
{
    QIFLines.clear();
    const QString name = AccountLabel(A, DefaultAccountLabel);
    const QString word = QIFAccountType(A ? A->AccountRawType() : QString(), DefaultAccountType);
    // AccountLines is only appended to, so the blocks of earlier accounts stay in it.
    if (listsAccount(TQIFTargets::Info(QIFTarget).AccountBlock, word))
        AccountLines << QStringLiteral("!ACCOUNT") << TQIFWriter::FieldLine(u'N', name) << u'T' + word
                     << QStringLiteral("^");
    QIFLines << QStringLiteral("!Type:") + word;
    return QIFLines;
}
