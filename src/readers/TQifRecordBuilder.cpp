/*
 * Builds one QIF record at a time from its field lines. ApplyField opens a transaction on the
 * first field and sends "S", "E" and "$" lines to split parts and every other line to the record's
 * own fields. Close numbers the finished record and returns it, deletes a record that got no
 * fields, and removes split parts when none of them has an amount. A split part copies the
 * record's date, raw date and payee when it opens, so a "D" or "P" line after the first split does
 * not reach the parts already opened.
 */
#include "readers/TQifRecordBuilder.h"

#include "helpers/AmountHelper.h"
#include "helpers/DayNumber.h"
#include "helpers/TDateHelper.h"
#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"

#include <QLatin1StringView>

#include <algorithm>
#include <utility>

namespace {

// Unreadable dates take today's date; the raw text stays for a later rescan.
double qifDate(const QString &value, const QString &dateFormat)
{
    QString compact = value;
    // Spaces are removed before conversion, so "1/ 2/18" is read as "1/2/18".
    compact.remove(u' ');
    double date = NoDate;
    return TDateHelper::ConvertDate(compact, date, dateFormat, 0) ? date : TodayDayNumber();
}

// Maps the second letter of a "K" line to a kind text; any other letter gives an empty text, and
// the record's type is then left unchanged.
QString transactionKindOf(QChar kind)
{
    switch (kind.unicode()) {
    case u'C':
        return QStringLiteral("Check transaction");
    case u'D':
        return QStringLiteral("Deposit transaction");
    case u'P':
        return QStringLiteral("Payment transaction");
    case u'I':
        return QStringLiteral("Investment transaction");
    case u'E':
        return QStringLiteral("Electronic payee transaction");
    default:
        return QString();
    }
}

bool isSplitTag(QChar tag) { return tag == u'S' || tag == u'E' || tag == u'$'; }

} // namespace

bool TQifRecordBuilder::HasFields() const { return FRecord && FRecord->isTouched(); }

void TQifRecordBuilder::ApplyField(
    const TQIFReader::TagValue &field, TParsedAccount &account, const QString &dateFormat)
{
    if (!FRecord)
        FRecord = new TParsedTransaction(&account); // owned by the account from here on
    // The size check comes first because "K" tags have two letters and must go to
    // applyRecordField.
    if (field.Tag.size() == 1 && isSplitTag(field.Tag.front()))
        applySplitField(field);
    else
        applyRecordField(field, account, dateFormat);
}

void TQifRecordBuilder::applyRecordField(
    const TQIFReader::TagValue &field, const TParsedAccount &account, const QString &dateFormat)
{
    // Two-letter tags come from "K" lines; an unknown kind letter such as "KX" changes nothing.
    if (field.Tag.size() == 2) {
        if (field.Tag.front() == u'K') {
            const QString kind = transactionKindOf(field.Tag.back());
            if (!kind.isEmpty())
                FRecord->SetTransType(kind);
        }
        return;
    }
    if (field.Tag.size() != 1)
        return;
    const QString &value = field.Value;
    switch (field.Tag.front().unicode()) {
    case u'D':
        FRecord->SetRawDate(value);
        FRecord->SetDate(qifDate(value, dateFormat));
        break;
    case u'M':
        // A colon in a memo is text, not a sub-tag.
        FRecord->SetMemo(field.FullValue);
        break;
    case u'P':
        FRecord->SetPayee(value);
        break;
    case u'N':
        // The account passed in decides, not the record's own account; the two differ when a
        // header came while the record was open.
        if (account.AccountType() == TParsedAccount::atInvestment)
            FRecord->SetInvestmentAction(value);
        else
            FRecord->SetCheckNum(value);
        break;
    case u'T':
        FRecord->SetAmount(StrToAmount(value));
        break;
    case u'U':
        // The second amount line of newer Quicken exports repeats "T" at higher precision.
        if (FRecord->Amount() == 0)
            FRecord->SetAmount(StrToAmount(value));
        break;
    case u'A':
        // Each "A" line is appended with no separator: lines "A1" and "B2" give the address
        // "A1B2".
        FRecord->SetAddress(FRecord->Address() + value);
        break;
    case u'L':
        FRecord->SetRawCategory(value);
        break;
    case u'C':
        FRecord->SetCleared(value);
        break;
    case u'F':
        FRecord->SetReimbursed(value);
        break;
    case u'Y':
        FRecord->SetSecurityName(value);
        break;
    case u'I':
        FRecord->SetPrice(StrToAmount(value));
        break;
    case u'Q':
        FRecord->SetQuantity(StrToAmount(value));
        break;
    case u'O':
        FRecord->SetCommission(StrToAmount(value));
        break;
    default:
        break;
    }
}

// Split lines come in groups ("S", "E", "$" in either order of the first two); a category or a
// memo that the open part already has starts the next part.
void TQifRecordBuilder::applySplitField(const TQIFReader::TagValue &field)
{
    switch (field.Tag.front().unicode()) {
    case u'S':
        // A category opens a new part only when the open part already has one, so "S" then "E", or
        // "E" then "S", fill a single part.
        if (!FSplitPart || FSplitPart->HasCategory())
            openSplitPart();
        FSplitPart->SetRawCategory(field.Value);
        // Marks the record itself as having fields, so HasFields and Close treat it as a record
        // with content.
        FRecord->SetTouched();
        break;
    case u'E':
        if (!FSplitPart || FSplitPart->HasMemo())
            openSplitPart();
        FSplitPart->SetMemo(field.Value);
        break;
    case u'$': {
        const double amount = StrToAmount(field.Value);
        // After a part is open, "$" sets that part's amount and replaces any earlier one; before
        // any part it sets the record's amount, and only while that amount is still zero.
        if (FSplitPart)
            FSplitPart->SetSplitAmount(amount);
        else if (FRecord->Amount() == 0)
            FRecord->SetAmount(amount);
        break;
    }
    default:
        break;
    }
}

void TQifRecordBuilder::openSplitPart()
{
    // Each part is a separate transaction in the record's own account, appended to the record's
    // split list in file order.
    FSplitPart = new TParsedTransaction(FRecord->Account()); // owned by the account
    FSplitPart->SetDate(FRecord->Date());
    FSplitPart->SetRawDate(FRecord->RawDate());
    FSplitPart->SetPayee(FRecord->Payee());
    FSplitPart->SetSplitPart(true);
    FRecord->Split().push_back(FSplitPart);
    FRecord->SetSplitParent(true);
}

void TQifRecordBuilder::PopulateSecurity()
{
    if (HasFields())
        FRecord->PopulateSecurityByName();
}

TParsedTransaction *TQifRecordBuilder::Close(int &completedCount)
{
    // Both pointers are cleared before any return, so the next field opens a new record even when
    // this one is dropped.
    TParsedTransaction *record = std::exchange(FRecord, nullptr);
    FSplitPart = nullptr;
    if (!record)
        return nullptr;
    if (!record->isTouched()) {
        delete record;
        return nullptr;
    }
    // Rows start at 1: with completedCount at 0 the first kept record gets row 1, and the count
    // becomes 1.
    record->SetRow(++completedCount);
    if (record->SplitParent()) {
        const std::vector<TParsedTransaction *> &parts = record->Split();
        // Parts with amounts 0 and 0 leave the record as a plain transaction with an empty split
        // list; one part with 12.5 keeps every part.
        const bool anyAmount = std::any_of(
            parts.begin(), parts.end(), [](const TParsedTransaction *part) { return part->SplitAmount() != 0; });
        if (!anyAmount) {
            record->SetSplitParent(false);
            record->Split().clear();
        }
    }
    return record;
}
