/*
 * Builds a CSV profile from the file's bytes alone. Detect reads the file through a TCsvDocument
 * using a fresh profile and collects up to RowsLooked rows of the common width. It classifies each
 * column with TColumnKind, then picks, in order, the date column, either one signed amount column
 * or an in/out pair, the payee and an optional memo. Each pick is written into the profile as a
 * "#n" column name. A step that finds no candidate, or too many, returns false with a translated
 * reason, leaving the earlier picks in the profile.
 */
#include "readers/TCsvAutoDetect.h"

#include "helpers/AmountHelper.h"
#include "helpers/TDateHelper.h"
#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"
#include "readers/TCsvDocument.h"

#include <QRegularExpression>
#include <QSet>

#include <optional>
#include <vector>

namespace {

// Enough rows to tell the columns apart without reading a huge file twice.
constexpr int RowsLooked = 2000;

// What the values of one column are.
struct TColumnKind
{
    // Counts only non-blank values: blanks neither prove nor disprove a kind.
    int Filled = 0;
    // AllDates and AllAmounts start true and stay true only while every filled value passes.
    bool AllDates = true;
    bool AllAmounts = true;
    bool AnyDecimals = false;
    // Letters and Characters give the letter ratio that IsText tests.
    int Letters = 0;
    int Characters = 0;
    // Capped at RowsLooked entries by Add.
    QSet<QString> Distinct;

    void Add(const QString &field)
    {
        const QString value = field.trimmed();
        if (value.isEmpty())
            return;
        ++Filled;
        double number = 0;
        // A date is any value for which the recogniser, given no pattern, reports a field order.
        AllDates = AllDates && !TDateHelper::ReadDate(value, QString()).Order.isEmpty();
        // Matches a digit, '.' or ',', then one or two digits with only non-digits to the end:
        // "12,50 EUR" matches, "1.000" does not.
        static const QRegularExpression decimals(QStringLiteral("\\d[.,]\\d{1,2}\\D*$"));
        // CsvLooksLikeValue also accepts dates, so both tests must pass for a value to count as an
        // amount.
        const bool amount = CsvLooksLikeValue(value) && TryStrToAmount(value, number);
        AllAmounts = AllAmounts && amount;
        AnyDecimals = AnyDecimals || (amount && decimals.match(value).hasMatch());
        for (const QChar c : value)
            Letters += c.isLetter() ? 1 : 0;
        Characters += int(value.size());
        if (Distinct.size() < RowsLooked)
            Distinct.insert(value);
    }

    // "1.19" also reads as a date: a column with amounts in it holds no dates.
    bool IsDate() const { return Filled > 0 && AllDates && !AnyDecimals; }
    // Requiring decimals somewhere keeps whole-number columns, such as reference numbers, from
    // counting as amounts.
    bool IsAmount() const { return Filled > 0 && AllAmounts && AnyDecimals; }
    // More than half letters: "Café 12" has 4 letters in 7 characters, and 8 > 7.
    bool IsText() const { return Filled > 0 && !IsDate() && !IsAmount() && Letters * 2 > Characters; }
    double AverageLength() const { return Filled == 0 ? 0 : double(Characters) / Filled; }
};

// Turns a zero-based index into the "#n" name the column map accepts: 0 gives "#1".
QString column(int index) { return u'#' + QString::number(index + 1); }

QString text(const TTextId &id) { return TTranslatableTexts::Text(id); }

// Two columns each row fills exactly one of: withdrawals and deposits.
bool complementary(const std::vector<QStringList> &rows, int first, int second)
{
    // Any row with both columns blank, or both filled, rules the pair out.
    for (const QStringList &row : rows)
        if (row.at(first).trimmed().isEmpty() == row.at(second).trimmed().isEmpty())
            return false;
    return true;
}

bool namesIncome(const QString &header)
{
    // Matches a header that names incoming money, in any letter case.
    static const QRegularExpression income(QStringLiteral("deposit|credit|paid in|money in|^in$|receipt|haben|bij"),
        QRegularExpression::CaseInsensitiveOption);
    return income.match(header).hasMatch();
}

bool namesBalance(const QString &header)
{
    // Matches a header that names a running balance, which is not the transaction amount.
    static const QRegularExpression balance(
        QStringLiteral("balance|saldo|kontostand|solde|running"), QRegularExpression::CaseInsensitiveOption);
    return balance.match(header).hasMatch();
}

} // namespace

QString TCsvAutoDetect::ProfileName() { return QStringLiteral("auto"); }

bool TCsvAutoDetect::Detect(const QByteArray &bytes, TCsvProfile &profile, QString &reason)
{
    profile = TCsvProfile();
    profile.Name = ProfileName();
    const TCsvDocument document(bytes, profile);
    const qsizetype width = document.Width();
    const QStringList &header = document.Header();
    std::vector<QStringList> rows;
    TCsvDocument::TRows records = document.Rows();
    TCsvSplitter::TRecord record;
    bool otherLinesAfter = false;
    // Once a line of another width follows collected rows, every later row is dropped, even one of
    // the right width.
    while (rows.size() < RowsLooked && records.Next(record)) {
        // Closing lines (balances, totals) after the data.
        if (record.Fields.size() != width)
            otherLinesAfter = otherLinesAfter || !rows.empty();
        else if (!otherLinesAfter)
            rows.push_back(record.Fields);
    }
    // Fewer than two columns cannot hold both a date and an amount.
    if (rows.empty() || width < 2) {
        reason = text(TextIds::CsvDetectNoRows);
        return false;
    }
    // The closing lines follow a blank line in the statements that have them.
    if (otherLinesAfter)
        profile.End = TCsvProfile::TEnd::Blank;

    // Every kept row has exactly width fields, so row.at(i) stays in range.
    std::vector<TColumnKind> kinds(static_cast<std::size_t>(width));
    for (const QStringList &row : rows)
        for (qsizetype i = 0; i < width; ++i)
            kinds[std::size_t(i)].Add(row.at(i));
    // An empty name when there is no header or the header is shorter than the rows.
    const auto headerOf = [&header](int index) { return index < header.size() ? header.at(index) : QString(); };

    std::optional<int> date;
    std::vector<int> fullAmounts;
    std::vector<int> sparseAmounts;
    for (int i = 0; i < int(width); ++i) {
        const TColumnKind &kind = kinds[std::size_t(i)];
        // The first date column filled in every row wins. IsDate needs no decimals and IsAmount
        // needs some, so no column is both.
        if (kind.IsDate() && !date && kind.Filled == int(rows.size()))
            date = i;
        else if (kind.IsAmount())
            (kind.Filled == int(rows.size()) ? fullAmounts : sparseAmounts).push_back(i);
    }
    if (!date) {
        reason = text(TextIds::CsvDetectNoDate);
        return false;
    }
    profile.Column(TCsvRole::Date) = column(*date);

    std::optional<std::pair<int, int>> inOut;
    // Takes the first complementary pair in column order.
    for (std::size_t a = 0; a < sparseAmounts.size() && !inOut; ++a)
        for (std::size_t b = a + 1; b < sparseAmounts.size() && !inOut; ++b)
            if (complementary(rows, sparseAmounts[a], sparseAmounts[b]))
                inOut = { sparseAmounts[a], sparseAmounts[b] };
    if (inOut) {
        // Without names, withdrawals come first, as North American and British banks write them.
        auto [out, in] = *inOut;
        // Swaps only when the first column names income and the second does not.
        if (namesIncome(headerOf(out)) && !namesIncome(headerOf(in)))
            std::swap(out, in);
        profile.SignMode = TCsvProfile::TSignMode::InOut;
        profile.Column(TCsvRole::In) = column(in);
        profile.Column(TCsvRole::Out) = column(out);
    } else {
        std::vector<int> amounts;
        // Balance columns are filled in every row too, so they are removed by header before
        // exactly one column is required.
        for (const int candidate : fullAmounts)
            if (!namesBalance(headerOf(candidate)))
                amounts.push_back(candidate);
        if (amounts.size() != 1) {
            reason = text(amounts.empty() ? TextIds::CsvDetectNoAmount : TextIds::CsvDetectManyAmounts);
            return false;
        }
        profile.Column(TCsvRole::Amount) = column(amounts.front());
    }

    // The payee names the other side: many different short texts. The memo, when there is
    // one, is the longest text.
    std::optional<int> payee;
    // The payee is the text column with the most distinct values; on a tie, the shorter average
    // length wins.
    for (int i = 0; i < int(width); ++i) {
        const TColumnKind &kind = kinds[std::size_t(i)];
        if (!kind.IsText())
            continue;
        if (!payee)
            payee = i;
        const TColumnKind &best = kinds[std::size_t(*payee)];
        if (kind.Distinct.size() > best.Distinct.size()
            || (kind.Distinct.size() == best.Distinct.size() && kind.AverageLength() < best.AverageLength()))
            payee = i;
    }
    if (!payee) {
        reason = text(TextIds::CsvDetectNoPayee);
        return false;
    }
    profile.Column(TCsvRole::Payee) = column(*payee);
    std::optional<int> memo;
    for (int i = 0; i < int(width); ++i) {
        const TColumnKind &kind = kinds[std::size_t(i)];
        // The memo needs more than one distinct value and the longest average length; on equal
        // lengths the earlier column stays.
        if (i != *payee && kind.IsText() && kind.Distinct.size() > 1
            && (!memo || kind.AverageLength() > kinds[std::size_t(*memo)].AverageLength()))
            memo = i;
    }
    if (memo)
        profile.Column(TCsvRole::Memo) = column(*memo);
    return true;
}
