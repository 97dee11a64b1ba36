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
#include <optional>

namespace {

constexpr int AmountDecimals = 2;
constexpr int ShareDecimals = 6;

// Adds the thousands separator to a plain "-1234.50" number text.
QString withThousands(const QString &plain)
{
    const TFormatSettings &settings = FormatSettings();
    const qsizetype start = plain.startsWith(u'-') ? 1 : 0;
    qsizetype integerEnd = plain.indexOf(settings.DecimalSeparator);
    if (integerEnd < 0)
        integerEnd = plain.size();
    QString grouped = plain;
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
    static const TTextId keyed[V::colFirstSplit] = {
        TextIds::ColumnRowNumber, TextIds::ColumnDate, TextIds::ColumnAmount, TextIds::ColumnDeposit,
        TextIds::ColumnWithdrawal, TextIds::ColumnName, TextIds::ColumnCategory, TextIds::ColumnMemo,
        TextIds::ColumnDocNumber, TextIds::ColumnAddress, TextIds::ColumnCleared, TextIds::ColumnReimburse,
        TextIds::ColumnInvestmentAction, {}, TextIds::ColumnSecurityName, {}, TextIds::ColumnPrice,
        TextIds::ColumnQuantityOfShares, TextIds::ColumnCommission, TextIds::ColumnRecordType,
        TextIds::ColumnAccountName, TextIds::ColumnAccountType,
    };
    static const TTextId splitKeyed[] = {TextIds::ColumnSplit1, TextIds::ColumnSplit2, TextIds::ColumnSplit3,
                                         TextIds::ColumnSplit4};
    switch (column) {
    case V::colSecurityID:
        return QStringLiteral("Security ID");
    case V::colTicker:
        return QStringLiteral("Ticker");
    default:
        break;
    }
    if (column < V::colFirstSplit)
        return TTranslatableTexts::Text(keyed[column]);
    const int split = (column - V::colFirstSplit) / 2 + 1;
    if ((column - V::colFirstSplit) % 2 == 1)
        return QStringLiteral("Split Category %1").arg(split);
    if (split <= 4)
        return TTranslatableTexts::Text(splitKeyed[split - 1]);
    return QStringLiteral("Split %1").arg(split);
}

QString amountUnlessZero(double value)
{
    return value == 0 ? QString() : TParsedTransactionView::FormatAmount(value);
}

// The value behind a column whose text is a formatted number.
std::optional<double> numberShown(const TParsedTransaction &t, int column)
{
    using V = TParsedTransactionView;
    switch (column) {
    case V::colRow: return t.Row();
    case V::colAmount: return t.Amount();
    case V::colDeposit: return t.AmountIn();
    case V::colWithdrawal: return t.AmountOut();
    case V::colPrice: return t.Price();
    case V::colQuantity: return t.Quantity();
    case V::colCommission: return t.Commission();
    default: break;
    }
    if (column >= V::colFirstSplit && (column - V::colFirstSplit) % 2 == 0)
        return t.GetSplitAmounts((column - V::colFirstSplit) / 2);
    return std::nullopt;
}

QString formatNumberShown(int column, double value)
{
    using V = TParsedTransactionView;
    switch (column) {
    case V::colRow: return QString::number(qint64(value));
    case V::colPrice:
    case V::colQuantity: return V::FormatShares(value);
    default: return V::FormatAmount(value);
    }
}

const QString &longer(const QString &a, const QString &b)
{
    return b.size() > a.size() ? b : a;
}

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
    QStringList right{caption(colRow), QStringLiteral("Debit"), QStringLiteral("Credit"), caption(colAmount),
                      caption(colPrice), caption(colQuantity), caption(colCommission), caption(colWithdrawal),
                      caption(colDeposit), QStringLiteral("Balance")};
    for (int split = 0; split < SplitColumnCount; ++split)
        right << caption(colFirstSplit + 2 * split);
    return right;
}

bool TParsedTransactionView::IsRightAligned(int column)
{
    return column >= 0 && column < ColumnCount && RightColumns().contains(caption(column));
}

QStringList TParsedTransactionView::Row(const TParsedTransaction &transaction, QStringList *destination)
{
    QStringList row;
    row.reserve(ColumnCount);
    for (int column = 0; column < ColumnCount; ++column)
        row << ColumnValue(transaction, column);
    if (destination)
        *destination = row;
    return row;
}

QString TParsedTransactionView::ColumnValue(const TParsedTransaction &t, int column)
{
    switch (column) {
    case colRow: return QString::number(t.Row());
    case colDate: return FormatDate(t.Date());
    case colAmount: return FormatAmount(t.Amount());
    case colDeposit: return amountUnlessZero(t.AmountIn());
    case colWithdrawal: return amountUnlessZero(t.AmountOut());
    case colName: return t.MappedPayee();
    case colCategory: return t.RawJustCategory();
    case colMemo: return t.Memo();
    case colDocNumber: return t.CheckNum();
    case colAddress: return t.Address();
    case colCleared: return t.Cleared();
    case colReimburse: return t.Reimbursed();
    case colInvestmentAction: return t.InvestmentAction();
    case colSecurityID: return t.SecurityID();
    case colSecurityName: return t.SecurityName();
    case colTicker: return t.Ticker();
    case colPrice: return FormatShares(t.Price());
    case colQuantity: return FormatShares(t.Quantity());
    case colCommission: return FormatAmount(t.Commission());
    case colTransType: return t.TransType();
    case colAccountName: return t.AccountName();
    case colAccountType: return t.AccountRawType();
    default: break;
    }
    if (column < colFirstSplit || column >= ColumnCount)
        return {};
    const int part = (column - colFirstSplit) / 2;
    if ((column - colFirstSplit) % 2 == 1)
        return t.GetSplitCategory(part);
    return FormatAmount(t.GetSplitAmounts(part));
}

QStringList TParsedTransactionView::LongestTexts(const std::vector<TParsedTransaction *> &transactions)
{
    QStringList longest(ColumnCount);
    std::array<double, ColumnCount> lowest;
    std::array<double, ColumnCount> highest;
    lowest.fill(std::numeric_limits<double>::infinity());
    highest.fill(-std::numeric_limits<double>::infinity());
    // A date text's length depends on its month name only; one sample date per month seen.
    std::array<double, 12> dateInMonth{};
    for (const TParsedTransaction *t : transactions) {
        for (int column = 0; column < ColumnCount; ++column) {
            if (column == colDate) {
                const QDate date = DateFromDayNumber(t->Date());
                if (date.isValid())
                    dateInMonth[size_t(date.month() - 1)] = t->Date();
            } else if (const std::optional<double> number = numberShown(*t, column)) {
                lowest[size_t(column)] = std::min(lowest[size_t(column)], *number);
                highest[size_t(column)] = std::max(highest[size_t(column)], *number);
            } else {
                const QString text = ColumnValue(*t, column);
                if (text.size() > longest[column].size())
                    longest[column] = text;
            }
        }
    }
    for (const double date : dateInMonth) {
        if (date != 0)
            longest[colDate] = longer(longest[colDate], FormatDate(date));
    }
    for (int column = 0; column < ColumnCount; ++column) {
        if (lowest[size_t(column)] <= highest[size_t(column)])
            longest[column] = longer(formatNumberShown(column, lowest[size_t(column)]),
                                     formatNumberShown(column, highest[size_t(column)]));
    }
    return longest;
}

QString TParsedTransactionView::FormatDate(double dayNumber)
{
    const QDate date = DateFromDayNumber(dayNumber);
    if (!date.isValid())
        return {};
    const QStringList &months = FormatSettings().ShortMonthNames;
    const QString month = months.size() == 12 ? months[date.month() - 1] : QString::number(date.month());
    return QStringLiteral("%1-%2-%3").arg(QString::number(date.year()).rightJustified(4, u'0'), month,
                                          QString::number(date.day()).rightJustified(2, u'0'));
}

QString TParsedTransactionView::FormatAmount(double value)
{
    return formatGrouped(value, AmountDecimals);
}

QString TParsedTransactionView::FormatShares(double value)
{
    return formatGrouped(value, ShareDecimals);
}
