#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class TParsedTransaction;

// The grid's columns and cell texts. Captions come from the process-wide translatable texts
// at the moment they are asked for, so a language switch shows in the next rebuild.
class TParsedTransactionView
{
public:
    TParsedTransactionView() = delete;

    enum TColumn
    {
        colRow,
        colDate,
        colAmount,
        colDeposit,
        colWithdrawal,
        colName,
        colCategory,
        colMemo,
        colDocNumber,
        colAddress,
        colCleared,
        colReimburse,
        colInvestmentAction,
        colSecurityID,
        colSecurityName,
        colTicker,
        colPrice,
        colQuantity,
        colCommission,
        colTransType,
        colAccountName,
        colAccountType,
        colFirstSplit, // split k (1-based) is colFirstSplit + 2(k-1), its category the column after
        ColumnCount = colFirstSplit + 12
    };
    static constexpr int SplitColumnCount = 6;

    // What a cell holds. Numbers and dates keep their value, so that sorting compares values
    // and the text shown is made from the same value.
    struct TCellValue
    {
        enum class TKind
        {
            Text,
            Count,
            Date,
            Amount,
            AmountUnlessZero,
            Shares
        };
        TKind Kind = TKind::Text;
        double Number = 0;
        QString Text;

        bool IsNumber() const { return Kind != TKind::Text; }
    };

    static QStringList Header();
    static QStringList RightColumns();
    // An empty text for an index without a column.
    static TCellValue CellValue(const TParsedTransaction &transaction, int column);
    static QString CellText(const TCellValue &value);
    static QString ColumnValue(const TParsedTransaction &transaction, int column);

    // What one pass over the transactions learns of each column.
    struct TColumnSurvey
    {
        // The text with the most characters among the column's cells, for sizing the columns of
        // a million rows without measuring every cell: numbers are judged by the texts of their
        // extremes and dates by their month names.
        QStringList Longest;
        // Some cell holds a text or a number other than zero.
        std::array<bool, ColumnCount> Filled {};
    };
    static TColumnSurvey SurveyColumns(const std::vector<TParsedTransaction *> &transactions);

    // The view formats, with the system's separators and month names.
    static QString FormatDate(double dayNumber);
    static QString FormatAmount(double value);
    static QString FormatShares(double value);
};
