/*
 * Turns one CSV record's fields into a TCsvRow. It uses a column map, an amount format, and either
 * the profile's date pattern or the date recogniser. Read resets the row, reads the date, then
 * reads the amount according to the sign mode, and fails with a translated reason on the first
 * value that cannot be read. The remaining text fields are copied as they are, and the balance is
 * optional. Kept answers the profile's filter separately; Read does not consult it.
 */
#include "readers/TCsvRowReader.h"

#include "helpers/TDateHelper.h"
#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"

#include <cmath>

namespace {

QString text(const TTextId &id) { return TTranslatableTexts::Text(id); }

// Indicator words match regardless of letter case.
bool listed(const QStringList &words, const QString &value) { return words.contains(value, Qt::CaseInsensitive); }

} // namespace

TCsvRowReader::TCsvRowReader(
    const TCsvProfile &profile, const TCsvColumnMap &columns, const TCsvAmountFormat &amounts, const QString &dateOrder)
    : FProfile(profile)
    , FColumns(columns)
    , FAmounts(amounts)
    , FDateOrder(dateOrder)
{
    // A compiled date pattern exists only when the profile names one; otherwise readDate falls
    // back to the recogniser.
    if (!profile.DateFormat.isEmpty())
        FDateFormat.emplace(profile.DateFormat);
}

bool TCsvRowReader::Kept(const QStringList &fields) const
{
    // A negative column means the profile has no filter, so every row is kept. A row too short to
    // reach the column is dropped. The field is trimmed, but KeepValue is compared as stored.
    const int column = FColumns.KeepColumn();
    return column < 0
        || (column < fields.size()
            && fields.at(column).trimmed().compare(FProfile.KeepValue, Qt::CaseInsensitive) == 0);
}

bool TCsvRowReader::readDate(const QString &value, TCsvRow &row, QString &reason) const
{
    if (FDateFormat) {
        if (FDateFormat->Read(value, row.Date))
            return true;
        reason = text(TextIds::CsvRowNotDate).arg(value, FProfile.DateFormat);
        return false;
    }
    // Even a 29 February of a year without one is no date for a CSV row.
    if (TDateHelper::ConvertDate(value, row.Date, FDateOrder, 0) && row.Date > 0) {
        // RawDate is filled only on this path; rows read with a fixed pattern leave it empty.
        row.RawDate = value;
        return true;
    }
    reason = text(TextIds::CsvRowNotDateAuto).arg(value);
    return false;
}

bool TCsvRowReader::readValue(const QString &value, double &amount, QString &reason) const
{
    if (FAmounts.Read(value, amount))
        return true;
    reason = text(TextIds::CsvRowNotAmount).arg(value);
    return false;
}

bool TCsvRowReader::readAmount(const QStringList &fields, double &amount, QString &reason) const
{
    switch (FProfile.SignMode) {
    case TCsvProfile::TSignMode::Signed: {
        if (!readValue(FColumns.Value(TCsvRole::Amount, fields), amount, reason))
            return false;
        // The column map may give a second amount with a sign of +1 or -1. For example, amount
        // "10.00" and a second value "2.50" with sign -1 give 7.5. A sign of 0 or an empty second
        // value leaves the first amount alone.
        int sign = 0;
        const QString second = FColumns.SecondAmount(fields, sign);
        double other = 0;
        if (sign != 0 && !second.isEmpty() && !readValue(second, other, reason))
            return false;
        amount += sign * other;
        return true;
    }
    case TCsvProfile::TSignMode::InOut: {
        const QString inText = FColumns.Value(TCsvRole::In, fields);
        const QString outText = FColumns.Value(TCsvRole::Out, fields);
        double in = 0;
        double out = 0;
        // An empty column counts as zero, so a row with only one of the two columns filled is
        // accepted.
        if ((!inText.isEmpty() && !readValue(inText, in, reason))
            || (!outText.isEmpty() && !readValue(outText, out, reason)))
            return false;
        if (in != 0 && out != 0) {
            reason = text(TextIds::CsvRowInAndOut).arg(inText, outText);
            return false;
        }
        // Signs written in the columns are ignored: in "" and out "-25" give -25, and in "40" with
        // out "" gives 40. Both empty gives 0.
        amount = std::abs(in) - std::abs(out);
        return true;
    }
    case TCsvProfile::TSignMode::Indicator: {
        if (!readValue(FColumns.Value(TCsvRole::Amount, fields), amount, reason))
            return false;
        const QString indicator = FColumns.Value(TCsvRole::Indicator, fields);
        // OutWhen is tried first, so a word listed in both lists makes the amount negative. An
        // unlisted or empty indicator fails the row.
        if (listed(FProfile.OutWhen, indicator)) {
            amount = -std::abs(amount);
            return true;
        }
        if (listed(FProfile.InWhen, indicator)) {
            amount = std::abs(amount);
            return true;
        }
        reason = text(TextIds::CsvRowUnknownIndicator).arg(indicator);
        return false;
    }
    }
    return false;
}

std::optional<double> TCsvRowReader::readBalance(const QStringList &fields) const
{
    if (!FColumns.Has(TCsvRole::Balance))
        return std::nullopt;
    // A balance only checks the amounts: one that cannot be read leaves the row without a
    // balance rather than making it a bad row.
    const QString text = FColumns.Value(TCsvRole::Balance, fields);
    double balance = 0;
    if (text.isEmpty() || !FAmounts.Read(text, balance))
        return std::nullopt;
    // Inverted amounts need the inverted balance for the chain of balances to hold.
    return FProfile.Invert ? -balance : balance;
}

bool TCsvRowReader::Read(const QStringList &fields, TCsvRow &row, QString &reason) const
{
    // Cleared first so that no value from an earlier row survives a failed read.
    row = TCsvRow();
    if (!readDate(FColumns.Value(TCsvRole::Date, fields), row, reason) || !readAmount(fields, row.Amount, reason))
        return false;
    // Inversion applies after the sign mode has fixed the sign, whichever mode is used.
    if (FProfile.Invert)
        row.Amount = -row.Amount;
    row.Payee = FColumns.Value(TCsvRole::Payee, fields);
    row.Memo = FColumns.Value(TCsvRole::Memo, fields);
    // A memo identical to the payee, compared with letter case, is dropped.
    if (row.Memo == row.Payee)
        row.Memo.clear();
    row.Number = FColumns.Value(TCsvRole::Number, fields);
    row.Category = FColumns.Value(TCsvRole::Category, fields);
    row.Id = FColumns.Value(TCsvRole::Id, fields);
    // A mapped currency column wins over the profile's fixed currency, even when its field is
    // empty.
    row.Currency = FColumns.Has(TCsvRole::Currency) ? FColumns.Value(TCsvRole::Currency, fields) : FProfile.Currency;
    row.Balance = readBalance(fields);
    return true;
}
