/*
 * Gathers the text of each transaction field as its tag arrives and turns the set into a
 * TParsedTransaction. Collect fills slots indexed by TText and marks each touched slot in the
 * FCollected bit mask; CreateTransaction reads the slots, and Clear empties only the marked ones
 * before the next transaction. Numeric texts reuse their buffers, and names and memos have escaped
 * ampersands turned back into plain ones.
 */
#include "readers/TOFXTransactionTexts.h"

#include "helpers/AmountHelper.h"
#include "model/TParsedTransaction.h"
#include "readers/TOFXParser.h"

// Maps a tag to the slot that holds its value; a tag without a slot gives ttNone, and Collect
// ignores it.
TOFXTransactionTexts::TText TOFXTransactionTexts::textFor(TOFXTag tag)
{
    switch (tag) {
    case TOFXTag::TrnType:
        return ttType;
    case TOFXTag::DtPosted:
        return ttPosted;
    case TOFXTag::DtUser:
        return ttUser;
    case TOFXTag::DtSettle:
        return ttSettle;
    case TOFXTag::DtTrade:
        return ttTrade;
    case TOFXTag::TrnAmt:
    case TOFXTag::Total: // an investment transaction's amount
        return ttAmount;
    case TOFXTag::FitId:
        return ttFitId;
    case TOFXTag::Name:
        return ttName;
    case TOFXTag::Memo:
        return ttMemo;
    case TOFXTag::CheckNum:
        return ttCheckNum;
    case TOFXTag::UniqueId:
        return ttUniqueId;
    case TOFXTag::UniqueIdType:
        return ttUniqueIdType;
    case TOFXTag::Units:
        return ttUnits;
    case TOFXTag::UnitPrice:
        return ttUnitPrice;
    case TOFXTag::Commission:
        return ttCommission;
    default:
        return ttNone;
    }
}

// These slots are only parsed into dates or amounts by CreateTransaction, so their buffers can
// keep capacity from one transaction to the next.
bool TOFXTransactionTexts::isReadAsNumber(TText text)
{
    return text == ttPosted || text == ttUser || text == ttSettle || text == ttTrade || text == ttAmount
        || text == ttUnits || text == ttUnitPrice || text == ttCommission;
}

void TOFXTransactionTexts::Collect(TOFXTag tag, QStringView value)
{
    const TText text = textFor(tag);
    if (text == ttNone)
        return;
    QString &stored = FTexts[text];
    // Sets one bit per slot so that Clear visits only the slots that were filled.
    FCollected |= 1u << text;
    if (text == ttType) {
        stored = FTransactionTypes.Shared(value);
        return;
    }
    if (isReadAsNumber(text)) {
        // Never handed to a transaction: the buffer is reused from one transaction to the next.
        stored.resize(0);
        stored.append(value);
        return;
    }
    // Handed to the transaction as it is, so it must not carry spare capacity.
    stored = value.toString();
    // Banks escape the ampersand of names such as AT&T even in the SGML form.
    if (text == ttName || text == ttMemo)
        unescapeAmpersands(stored);
}

void TOFXTransactionTexts::unescapeAmpersands(QString &text)
{
    // One pass from the first "&": the library's replace moves the rest of the text for every
    // batch of matches, which a value of millions of them turns into minutes.
    const qsizetype first = text.indexOf(u'&');
    if (first < 0)
        return;
    constexpr QLatin1StringView escapeTail("amp;");
    QChar *data = text.data();
    const qsizetype size = text.size();
    qsizetype out = first;
    // Reads and writes in the same buffer, and the write index never runs ahead of the read index.
    // For "A&amp;T" the '&' is copied and the four letters after it are skipped, which leaves
    // "A&T"; "&AMP;" matches as well.
    for (qsizetype in = first; in < size;) {
        const bool escaped = data[in] == u'&' && size - in > escapeTail.size()
            && QStringView(data + in + 1, escapeTail.size()).compare(escapeTail, Qt::CaseInsensitive) == 0;
        data[out++] = data[in];
        in += escaped ? 1 + escapeTail.size() : 1;
    }
    text.truncate(out);
}

void TOFXTransactionTexts::Clear()
{
    // Shifts the mask down one bit per slot until no marked slot is left, so FCollected ends at
    // zero.
    for (std::size_t text = 0; FCollected != 0; ++text, FCollected >>= 1) {
        if ((FCollected & 1u) == 0)
            continue;
        // Numeric buffers keep their capacity for reuse; the other slots drop their data.
        if (isReadAsNumber(TText(text)))
            FTexts[text].resize(0);
        else
            FTexts[text].clear();
    }
}

// Takes the posted date, then the user date, then the settle date, and falls back to the trade
// date; if all are empty, the transaction stays undated.
const QString &TOFXTransactionTexts::dateText() const
{
    for (const TText text : { ttPosted, ttUser, ttSettle }) {
        if (!FTexts[text].isEmpty())
            return FTexts[text];
    }
    return FTexts[ttTrade];
}

// Copies each non-empty slot into a new transaction. Numbers go through StrToAmount and the date
// through OFXStrToDate, and the security type is set only together with a security id.
std::unique_ptr<TParsedTransaction> TOFXTransactionTexts::CreateTransaction() const
{
    auto transaction = std::make_unique<TParsedTransaction>();
    if (const QString &date = dateText(); !date.isEmpty())
        transaction->SetDate(TOFXParser::OFXStrToDate(date));
    if (!FTexts[ttAmount].isEmpty())
        transaction->SetAmount(StrToAmount(FTexts[ttAmount]));
    if (!FTexts[ttMemo].isEmpty())
        transaction->SetMemo(FTexts[ttMemo]);
    if (!FTexts[ttName].isEmpty())
        transaction->SetPayee(FTexts[ttName]);
    if (!FTexts[ttCheckNum].isEmpty())
        transaction->SetCheckNum(FTexts[ttCheckNum]);
    if (!FTexts[ttFitId].isEmpty())
        transaction->SetReference(FTexts[ttFitId]);
    if (!FInvestmentAction.isEmpty())
        transaction->SetInvestmentAction(FInvestmentAction);
    if (!FTexts[ttType].isEmpty())
        transaction->SetTransType(FTexts[ttType]);
    if (!FTexts[ttUniqueId].isEmpty()) {
        transaction->SetSecurityID(FTexts[ttUniqueId]);
        transaction->SetSecurityType(FTexts[ttUniqueIdType]);
    }
    if (!FTexts[ttUnitPrice].isEmpty())
        transaction->SetPrice(StrToAmount(FTexts[ttUnitPrice]));
    if (!FTexts[ttCommission].isEmpty())
        transaction->SetCommission(StrToAmount(FTexts[ttCommission]));
    if (!FTexts[ttUnits].isEmpty())
        transaction->SetQuantity(StrToAmount(FTexts[ttUnits]));
    return transaction;
}
