#include "model/TParsedTransaction.h"

#include "helpers/TMatchHelper.h"
#include "model/SecurityRegistry.h"
#include "model/TParsedAccount.h"

#include <cmath>

namespace {

const QString &paymentPhrases()
{
    static const QString phrases = QStringLiteral(
        "\"DEBIT PURCHASE\",\"DEBIT CARD PURCHASE\",\"Mobile Purchase Sign Based\",\"DEBIT PIN PURCHASE\","
        "\"POS PURCHASE\",\"BILL PAYMENT\",\"ACH ELECTRONIC CREDIT\",\"OTHER DECREASE\",\"INCOMING WIRE TRANSFER\"");
    return phrases;
}

void collapseDoubleSpaces(QString &text)
{
    while (text.contains(QLatin1StringView("  ")))
        text.replace(QLatin1StringView("  "), QLatin1StringView(" "));
}

} // namespace

TParsedTransaction::TParsedTransaction(TParsedAccount *account)
{
    if (account)
        account->AddTransaction(this);
}

TParsedTransaction::~TParsedTransaction()
{
    if (FAccount)
        FAccount->RemoveTransaction(this);
}

void TParsedTransaction::SetAmount(double value)
{
    FAmountIn = 0;
    FAmountOut = 0;
    if (value <= 0)
        FAmountOut = -value;
    else
        FAmountIn = value;
    FTouched = true;
}

void TParsedTransaction::SetRawCategory(const QString &value)
{
    FRawCategory = value;
    FRawJustCategory = value;
    FHasCategory = true;
    FTouched = true;
}

void TParsedTransaction::SetMemo(QString value)
{
    FMemo = std::move(value);
    FHasMemo = true;
    FTouched = true;
}

void TParsedTransaction::SetPayee(const QString &value)
{
    FPayee = value;
    FMappedPayee = value;
    FTouched = true;
}

double TParsedTransaction::Price() const
{
    if (FPrice != 0)
        return FPrice;
    const double amount = Amount();
    if (FQuantity == 0 || amount == 0)
        return 0;
    const double price = (std::fabs(amount) - std::fabs(FCommission)) / std::fabs(FQuantity);
    // nearbyint rounds halves to even in the default rounding mode.
    return std::nearbyint(price * 10000) / 10000;
}

double TParsedTransaction::SplitAmount() const
{
    if (FSplitParent)
        return 0;
    if (FSplitPart)
        return FSplitAmount;
    return Amount();
}

double TParsedTransaction::GetSplitAmounts(int part) const
{
    if (part < 0 || size_t(part) >= FSplit.size())
        return 0;
    return FSplit[size_t(part)]->SplitAmount();
}

QString TParsedTransaction::GetSplitCategory(int part) const
{
    if (part < 0 || size_t(part) >= FSplit.size())
        return {};
    return FSplit[size_t(part)]->RawCategory();
}

QString TParsedTransaction::AccountName() const
{
    return FAccount ? FAccount->AccountName() : QString();
}

QString TParsedTransaction::AccountRawType() const
{
    return FAccount ? FAccount->AccountRawType() : QString();
}

void TParsedTransaction::EnhanceMemo()
{
    const QString &phrases = paymentPhrases();
    if (TMatchHelper::Match(FPayee, phrases, true, true)) {
        FPayee = FMemo;
    } else if (TMatchHelper::Match(FPayee, phrases, false, true) && !FMemo.isEmpty() && FPayee != FMemo) {
        const QString oldPayee = FPayee;
        FPayee = FMemo;
        FMemo = FMemo + u' ' + oldPayee;
    } else if (FPayee != FMemo && TMatchHelper::Match(FMemo, phrases, false, true)) {
        FMemo = FPayee + u' ' + FMemo;
    }
    collapseDoubleSpaces(FPayee);
    collapseDoubleSpaces(FMemo);
}

void TParsedTransaction::PopulateSecurityById()
{
    const TSecurityRegistry *registry = SecurityRegistry();
    if (!registry || FSecurityID.isEmpty())
        return;
    if (const TSecurity *security = registry->Find(FSecurityType + u':' + FSecurityID)) {
        FSecurityName = security->Name;
        FTicker = security->Ticker;
    }
}

void TParsedTransaction::PopulateSecurityByName()
{
    const TSecurityRegistry *registry = SecurityRegistry();
    if (!registry)
        return;
    if (FSecurityName.isEmpty()) {
        FSecurityID.clear();
        FSecurityType.clear();
        return;
    }
    if (const TSecurity *security = registry->Find(FSecurityName.toUpper().trimmed())) {
        FSecurityID = security->ID;
        FSecurityType = security->TypeID;
        FTicker = security->Ticker;
    }
}
