/*
 * Setters store values and mark the transaction touched, and fields that few records carry live in
 * a TDetails created on first write. Membership in an account is kept in step from both sides.
 * Price and split amounts are derived from stored fields. EnhanceMemo moves text between payee and
 * memo when the payee is one of a set of generic payment phrases, then collapses runs of spaces.
 * The two Populate methods copy fields from the security registry without marking the transaction
 * touched.
 */
#include "model/TParsedTransaction.h"

#include "helpers/TMatchHelper.h"
#include "model/SecurityRegistry.h"
#include "model/TParsedAccount.h"

#include <algorithm>
#include <cmath>

namespace {

const QString &paymentPhrases()
{
    static const QString phrases = QStringLiteral(
        "\"DEBIT PURCHASE\",\"DEBIT CARD PURCHASE\",\"Mobile Purchase Sign Based\",\"DEBIT PIN PURCHASE\","
        "\"POS PURCHASE\",\"BILL PAYMENT\",\"ACH ELECTRONIC CREDIT\",\"OTHER DECREASE\",\"INCOMING WIRE TRANSFER\"");
    return phrases;
}

// Replacing "  " by " " until none is left makes every run of spaces one space. Done in one
// pass: the library's replace moves the rest of the text for every batch of matches, which a
// bad statement with millions of spaces turns into minutes. The scan alone is what almost
// every transaction needs.
bool hasDoubleSpace(const QString &text)
{
    return std::adjacent_find(text.cbegin(), text.cend(), [](QChar a, QChar b) { return a == u' ' && b == u' '; })
        != text.cend();
}

void collapseDoubleSpaces(QString &text)
{
    if (!hasDoubleSpace(text))
        return;
    QChar *data = text.data();
    qsizetype kept = 0;
    // Compacts in place. `kept` never passes `i`, so unread characters are never overwritten. A
    // space is dropped when the last kept character is a space, so "a   b" becomes "a b".
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (data[i] == u' ' && kept > 0 && data[kept - 1] == u' ')
            continue;
        data[kept++] = data[i];
    }
    text.truncate(kept);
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
    // Both sides are reset so Amount() reflects only this value: -12.5 gives out 12.5 and in 0,
    // and 0 gives an outgoing +0.0.
    FAmountIn = 0;
    FAmountOut = 0;
    // 0 - 0.0 rather than -0.0, which a format could print as "-0.00".
    if (value <= 0)
        FAmountOut = 0 - value;
    else
        FAmountIn = value;
    FTouched = true;
}

void TParsedTransaction::SetRawCategory(const QString &value)
{
    FRawCategory = value;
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
    // Setting the payee also resets the mapped payee to the same text.
    FMappedPayee = value;
    FTouched = true;
}

TParsedTransaction::TDetails &TParsedTransaction::Details()
{
    if (!FDetails)
        FDetails = std::make_unique<TDetails>();
    return *FDetails;
}

const QString &TParsedTransaction::EmptyText()
{
    static const QString empty;
    return empty;
}

const std::vector<TParsedTransaction *> &TParsedTransaction::Split() const
{
    static const std::vector<TParsedTransaction *> none;
    return FDetails ? FDetails->Split : none;
}

double TParsedTransaction::Price() const
{
    if (RawPrice() != 0)
        return RawPrice();
    const double amount = Amount();
    if (Quantity() == 0 || amount == 0)
        return 0;
    // For example, amount -1000, commission 0 and quantity 3 give 333.333..., which is rounded to
    // four decimals as 333.3333.
    const double price = (std::fabs(amount) - std::fabs(Commission())) / std::fabs(Quantity());
    // nearbyint rounds halves to even in the default rounding mode.
    return std::nearbyint(price * 10000) / 10000;
}

double TParsedTransaction::SplitAmount() const
{
    // A split parent counts as 0, a split part as its stored split amount (0 if never set), and
    // any other transaction as its signed amount.
    if (FSplitParent)
        return 0;
    if (FSplitPart)
        return FDetails ? FDetails->SplitAmount : 0;
    return Amount();
}

double TParsedTransaction::GetSplitAmounts(int part) const
{
    const std::vector<TParsedTransaction *> &parts = Split();
    // Any index outside the parts, negative included, gives 0 instead of failing.
    if (part < 0 || size_t(part) >= parts.size())
        return 0;
    return parts[size_t(part)]->SplitAmount();
}

QString TParsedTransaction::GetSplitCategory(int part) const
{
    const std::vector<TParsedTransaction *> &parts = Split();
    if (part < 0 || size_t(part) >= parts.size())
        return {};
    return parts[size_t(part)]->RawCategory();
}

QString TParsedTransaction::AccountName() const { return FAccount ? FAccount->AccountName() : QString(); }

QString TParsedTransaction::AccountRawType() const { return FAccount ? FAccount->AccountRawType() : QString(); }

void TParsedTransaction::EnhanceMemo()
{
    const QString &phrases = paymentPhrases();
    // There are three cases. A payee matching the phrases the first way is replaced by the memo. A
    // payee matching them the second way takes the memo's text, and the old payee moves to the
    // memo's end; this happens only when the memo is non-empty and differs. Otherwise, a memo that
    // matches gets the payee put in front.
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
    if (!registry || SecurityID().isEmpty())
        return;
    if (const TSecurity *security = registry->Find(SecurityType() + u':' + SecurityID())) {
        // FDetails exists here, because a non-empty SecurityID can only come from it.
        FDetails->SecurityName = security->Name;
        FDetails->Ticker = security->Ticker;
    }
}

void TParsedTransaction::PopulateSecurityByName()
{
    const TSecurityRegistry *registry = SecurityRegistry();
    if (!registry)
        return;
    if (SecurityName().isEmpty()) {
        if (FDetails) {
            FDetails->SecurityID.clear();
            FDetails->SecurityType.clear();
        }
        return;
    }
    // The key is built the same way AddSecurityByName builds it, and Find folds case, so the name
    // matches whatever its case.
    if (const TSecurity *security = registry->Find(SecurityName().toUpper().trimmed())) {
        FDetails->SecurityID = security->ID;
        FDetails->SecurityType = security->TypeID;
        FDetails->Ticker = security->Ticker;
    }
}
