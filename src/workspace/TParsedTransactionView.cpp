/*
 * Turns parsed transactions into the grid's columns: captions, typed cell values, their display
 * texts, and a survey of which columns hold data and how wide they get. CellValue picks a
 * transaction field by column number. The split columns after colFirstSplit alternate amount and
 * category for each split. CellText formats a value by its kind, using the current format
 * settings. SurveyColumns visits every cell. It sizes number columns by the texts of their
 * extremes and the date column by one sample date per month.
 */
#include "workspace/TParsedTransactionView.h"

#include "helpers/DayNumber.h"
#include "helpers/FormatSettings.h"
#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"
#include "model/TParsedTransaction.h"
#include "writers/TDecimalText.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

constexpr int AmountDecimals = 2;
constexpr int ShareDecimals = 6;

// Adds the thousands separator to a plain "-1234.50" number text.
QString withThousands(const QString &plain)
{
    const TFormatSettings &settings = FormatSettings();
    const qsizetype start = plain.startsWith(u'-') ? 1 : 0;
    // The same separator formatGrouped handed to TDecimalText, so the integer part ends there.
    qsizetype integerEnd = plain.indexOf(settings.DecimalSeparator);
    if (integerEnd < 0)
        integerEnd = plain.size();
    QString grouped = plain;
    // Inserting from the right keeps earlier positions valid. With a comma separator,
    // "-1234567.50" has integerEnd 8 and gets inserts at 5 and then 2, giving "-1,234,567.50".
    // Stopping above start keeps a separator from following the minus.
    for (qsizetype at = integerEnd - 3; at > start; at -= 3)
        grouped.insert(at, settings.ThousandSeparator);
    return grouped;
}

QString formatGrouped(double value, int decimals)
{
    return withThousands(TDecimalText::Format(value, decimals, FormatSettings().DecimalSeparator));
}

QString caption(int column)
{
    using V = TParsedTransactionView;
    // Columns whose caption the switch below returns need no text here, hence the empty entries.
    static const TTextId keyed[V::colFirstSplit] = {
        TextIds::ColumnRowNumber,
        TextIds::ColumnDate,
        TextIds::ColumnAmount,
        TextIds::ColumnDeposit,
        TextIds::ColumnWithdrawal,
        TextIds::ColumnName,
        TextIds::ColumnCategory,
        TextIds::ColumnMemo,
        TextIds::ColumnDocNumber,
        TextIds::ColumnAddress,
        TextIds::ColumnCleared,
        TextIds::ColumnReimburse,
        TextIds::ColumnInvestmentAction,
        {},
        TextIds::ColumnSecurityName,
        {},
        TextIds::ColumnPrice,
        TextIds::ColumnQuantityOfShares,
        TextIds::ColumnCommission,
        TextIds::ColumnRecordType,
        TextIds::ColumnAccountName,
        TextIds::ColumnAccountType,
    };
    static const TTextId splitKeyed[]
        = { TextIds::ColumnSplit1, TextIds::ColumnSplit2, TextIds::ColumnSplit3, TextIds::ColumnSplit4 };
    switch (column) {
    case V::colSecurityID:
        return TTranslatableTexts::Text(TextIds::ColumnSecurityId);
    case V::colTicker:
        return TTranslatableTexts::Text(TextIds::ColumnTicker);
    default:
        break;
    }
    if (column < V::colFirstSplit)
        return TTranslatableTexts::Text(keyed[column]);
    // Split columns come in pairs from colFirstSplit, amount at even offsets and category at odd
    // ones. Offset 5 is split 3's category. Offset 8 is split 5's amount, which takes the numbered
    // caption because only four splits have their own text.
    const int split = (column - V::colFirstSplit) / 2 + 1;
    if ((column - V::colFirstSplit) % 2 == 1)
        return TTranslatableTexts::Text(TextIds::ColumnSplitCategory).arg(split);
    if (split <= 4)
        return TTranslatableTexts::Text(splitKeyed[split - 1]);
    return TTranslatableTexts::Text(TextIds::ColumnSplitNumbered).arg(split);
}

// On equal length the first argument is kept.
const QString &longer(const QString &a, const QString &b) { return b.size() > a.size() ? b : a; }

} // namespace

QStringList TParsedTransactionView::Header()
{
    QStringList header;
    header.reserve(ColumnCount);
    for (int column = 0; column < ColumnCount; ++column)
        header << caption(column);
    return header;
}

QStringList TParsedTransactionView::RightColumns()
{
    // "Debit", "Credit" and "Balance" have no column of their own but stay right-aligned
    // should a translation reuse their captions.
    QStringList right { caption(colRow), QStringLiteral("Debit"), QStringLiteral("Credit"), caption(colAmount),
        caption(colPrice), caption(colQuantity), caption(colCommission), caption(colWithdrawal), caption(colDeposit),
        QStringLiteral("Balance") };
    // Only each split's amount column is added; its category column stays left-aligned.
    for (int split = 0; split < SplitColumnCount; ++split)
        right << caption(colFirstSplit + 2 * split);
    return right;
}

TParsedTransactionView::TCellValue TParsedTransactionView::CellValue(const TParsedTransaction &t, int column)
{
    using K = TCellValue::TKind;
    const auto text = [](const QString &value) { return TCellValue { K::Text, 0, value }; };
    const auto number = [](K kind, double value) { return TCellValue { kind, value, {} }; };
    switch (column) {
    case colRow:
        return number(K::Count, t.Row());
    case colDate:
        return number(K::Date, t.Date());
    case colAmount:
        return number(K::Amount, t.Amount());
    case colDeposit:
        // Deposits and withdrawals show nothing for zero, unlike the amount column.
        return number(K::AmountUnlessZero, t.AmountIn());
    case colWithdrawal:
        return number(K::AmountUnlessZero, t.AmountOut());
    case colName:
        return text(t.MappedPayee());
    case colCategory:
        return text(t.RawCategory());
    case colMemo:
        return text(t.Memo());
    case colDocNumber:
        return text(t.CheckNum());
    case colAddress:
        return text(t.Address());
    case colCleared:
        return text(t.Cleared());
    case colReimburse:
        return text(t.Reimbursed());
    case colInvestmentAction:
        return text(t.InvestmentAction());
    case colSecurityID:
        return text(t.SecurityID());
    case colSecurityName:
        return text(t.SecurityName());
    case colTicker:
        return text(t.Ticker());
    case colPrice:
        return number(K::Shares, t.Price());
    case colQuantity:
        return number(K::Shares, t.Quantity());
    case colCommission:
        return number(K::Amount, t.Commission());
    case colTransType:
        return text(t.TransType());
    case colAccountName:
        return text(t.AccountName());
    case colAccountType:
        return text(t.AccountRawType());
    default:
        break;
    }
    // Past the named columns only split columns remain; a column outside them gives a
    // default-constructed value.
    if (column < colFirstSplit || column >= ColumnCount)
        return {};
    const int part = (column - colFirstSplit) / 2;
    if ((column - colFirstSplit) % 2 == 1)
        return text(t.GetSplitCategory(part));
    // part counts splits from 0, so column colFirstSplit is the first split's amount.
    return number(K::Amount, t.GetSplitAmounts(part));
}

QString TParsedTransactionView::CellText(const TCellValue &value)
{
    using K = TCellValue::TKind;
    switch (value.Kind) {
    case K::Text:
        return value.Text;
    case K::Count:
        // The count is shown as a whole number, without grouping.
        return QString::number(qint64(value.Number));
    case K::Date:
        return FormatDate(value.Number);
    case K::Amount:
        return FormatAmount(value.Number);
    case K::AmountUnlessZero:
        return value.Number == 0 ? QString() : FormatAmount(value.Number);
    case K::Shares:
        return FormatShares(value.Number);
    }
    return {};
}

QString TParsedTransactionView::ColumnValue(const TParsedTransaction &t, int column)
{
    return CellText(CellValue(t, column));
}

TParsedTransactionView::TColumnSurvey TParsedTransactionView::SurveyColumns(
    const std::vector<TParsedTransaction *> &transactions)
{
    TColumnSurvey survey;
    QStringList &longest = survey.Longest;
    longest.resize(ColumnCount);
    // Starting at +infinity and -infinity leaves lowest above highest for any column that saw no
    // number.
    std::array<double, ColumnCount> lowest;
    std::array<double, ColumnCount> highest;
    lowest.fill(std::numeric_limits<double>::infinity());
    highest.fill(-std::numeric_limits<double>::infinity());
    // A date text's length depends on its month name only; one sample date per month seen.
    std::array<double, 12> dateInMonth {};
    for (const TParsedTransaction *t : transactions) {
        for (int column = 0; column < ColumnCount; ++column) {
            if (column == colDate) {
                const QDate date = DateFromDayNumber(t->Date());
                if (date.isValid())
                    dateInMonth[size_t(date.month() - 1)] = t->Date();
                // A nonzero day number marks the column filled, even when it gives no valid date.
                survey.Filled[size_t(column)] = survey.Filled[size_t(column)] || t->Date() != 0;
                continue;
            }
            const TCellValue value = CellValue(*t, column);
            survey.Filled[size_t(column)]
                = survey.Filled[size_t(column)] || (value.IsNumber() ? value.Number != 0 : !value.Text.isEmpty());
            if (value.IsNumber()) {
                lowest[size_t(column)] = std::min(lowest[size_t(column)], value.Number);
                highest[size_t(column)] = std::max(highest[size_t(column)], value.Number);
            } else if (value.Text.size() > longest[column].size()) {
                longest[column] = value.Text;
            }
        }
    }
    for (const double date : dateInMonth) {
        if (date != 0)
            longest[colDate] = longer(longest[colDate], FormatDate(date));
    }
    for (int column = 0; column < ColumnCount; ++column) {
        // Text columns, the date column and an empty list all leave lowest above highest and are
        // skipped. So transactions.front() is reached only when there is a transaction.
        if (lowest[size_t(column)] > highest[size_t(column)])
            continue;
        // Zero may show as nothing: the extremes' texts then stand for the column's width.
        TCellValue extreme = CellValue(*transactions.front(), column);
        extreme.Number = lowest[size_t(column)];
        const QString lowestText = CellText(extreme);
        extreme.Number = highest[size_t(column)];
        longest[column] = longer(lowestText, CellText(extreme));
    }
    return survey;
}

QString TParsedTransactionView::FormatDate(double dayNumber)
{
    const QDate date = DateFromDayNumber(dayNumber);
    // An invalid day number gives an empty text.
    if (!date.isValid())
        return {};
    const QStringList &languageMonths = TTranslatableTexts::ShortMonthNames();
    // The language's month names come first, then those of the format settings.
    const QStringList &months = languageMonths.isEmpty() ? FormatSettings().ShortMonthNames : languageMonths;
    // Unless the list holds exactly twelve names, the unpadded month number is used, as in
    // "2024-3-05".
    const QString month = months.size() == 12 ? months[date.month() - 1] : QString::number(date.month());
    return QStringLiteral("%1-%2-%3")
        .arg(QString::number(date.year()).rightJustified(4, u'0'), month,
            QString::number(date.day()).rightJustified(2, u'0'));
}

// Amounts show two decimals and shares six, both grouped in thousands.
QString TParsedTransactionView::FormatAmount(double value) { return formatGrouped(value, AmountDecimals); }

QString TParsedTransactionView::FormatShares(double value) { return formatGrouped(value, ShareDecimals); }
