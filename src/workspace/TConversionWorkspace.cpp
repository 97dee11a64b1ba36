#include "workspace/TConversionWorkspace.h"

#include "helpers/FileNameExtension.h"
#include "helpers/TDateHelper.h"
#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"
#include "model/TParsedTransaction.h"
#include "readers/ParseStatementLines.h"
#include "readers/TQIFParser.h"
#include "settings/DesktopServices.h"
#include "workspace/StatementText.h"
#include "workspace/TOutputSettings.h"
#include "workspace/TParsedTransactionView.h"
#include "helpers/SafeFileWriter.h"
#include "writers/TQIFFileAssembler.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace {

bool isSupportedExtension(const QString &fileName)
{
    static const QStringList supported{QStringLiteral("QBO"), QStringLiteral("QIF"), QStringLiteral("OFX"),
                                       QStringLiteral("QFX")};
    return supported.contains(FileNameExtension(fileName).toString().toUpper());
}

template <typename T>
int signOf(T difference)
{
    return (difference > 0) - (difference < 0);
}

} // namespace

TConversionWorkspace::~TConversionWorkspace()
{
    ClearListView();
}

void TConversionWorkspace::OpenStatementFile(const QString &fileName)
{
    if (!QFileInfo::exists(fileName) || !isSupportedExtension(fileName))
        return;
    LoadFile(fileName);
    UpdateTransactionsView();
}

void TConversionWorkspace::LoadFile(const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        ShowMessageBox(QStringLiteral("Please rename the file, so it does not have accented characters."),
                       {TMessageIcon::Information, TMessageButtons::Ok});
    const std::optional<TStatementLines> lines = ReadStatementLines(fileName);
    if (!lines)
        return;
    if (FRawViewHandler)
        FRawViewHandler(*lines);
    ParseStatementLines(
        *lines, fileName, [this](int mode, int progress) { return LoadingProgress(mode, progress); },
        [this](TParsedTransaction *transaction) { AddTransactionCallback(transaction); });
    CorrectDatesAfterRescan();
}

void TConversionWorkspace::CorrectDatesAfterRescan()
{
    if (!TDateHelper::RescanNeeded())
        return;
    TDateHelper::SetConfirmedAsPreferredDateFormat();
    for (TParsedTransaction *transaction : FTransactions) {
        double date = 0;
        if (TDateHelper::ConvertDate(transaction->RawDate(), date, 0))
            transaction->SetDate(date);
    }
}

void TConversionWorkspace::AddTransactionCallback(TParsedTransaction *transaction)
{
    if (transaction)
        FTransactions.push_back(transaction);
}

bool TConversionWorkspace::LoadingProgress(int, int)
{
    return true;
}

void TConversionWorkspace::UpdateTransactionsView()
{
    FRows.clear();
    FRows.reserve(FTransactions.size());
    for (TParsedTransaction *transaction : FTransactions) {
        FRows.push_back({transaction, true});
        transaction->SetRow(int(FRows.size()));
    }
    RepopulateItems();
}

void TConversionWorkspace::RepopulateItems()
{
    for (const TGridRow &row : FRows) {
        if (row.Transaction)
            row.Transaction->SetMappedPayee(FPayeeMapping.Apply(row.Transaction->Payee()));
    }
}

void TConversionWorkspace::ClearListView()
{
    for (const TGridRow &row : FRows)
        delete row.Transaction;
    FRows.clear();
    FTransactions.clear();
}

void TConversionWorkspace::SetAllTicked(bool ticked)
{
    for (TGridRow &row : FRows) {
        if (row.Transaction)
            row.Ticked = ticked;
    }
}

void TConversionWorkspace::SetTicked(int row, bool ticked)
{
    if (row >= 0 && size_t(row) < FRows.size())
        FRows[size_t(row)].Ticked = ticked;
}

void TConversionWorkspace::ChangeAmountSigns()
{
    for (const TGridRow &row : FRows) {
        TParsedTransaction *transaction = row.Transaction;
        if (!transaction)
            continue;
        const double in = transaction->AmountIn();
        transaction->SetAmountIn(transaction->AmountOut());
        transaction->SetAmountOut(in);
        for (TParsedTransaction *part : transaction->Split())
            part->SetSplitAmount(-part->SplitAmount());
    }
}

void TConversionWorkspace::FlipRowSign(int row)
{
    if (row < 0 || size_t(row) >= FRows.size() || !FRows[size_t(row)].Transaction)
        return;
    TParsedTransaction *transaction = FRows[size_t(row)].Transaction;
    transaction->SetAmount(-transaction->Amount());
}

int TConversionWorkspace::CompareRows(const TGridRow &first, const TGridRow &second, int column,
                                      TSortDirection direction)
{
    const TParsedTransaction *a = first.Transaction;
    const TParsedTransaction *b = second.Transaction;
    if (!a || !b)
        return 0;
    using V = TParsedTransactionView;
    switch (column) {
    case V::colDate: return signOf(a->Date() - b->Date()) * direction;
    case V::colAmount: return signOf(a->Amount() - b->Amount()) * direction;
    case V::colWithdrawal: return signOf(a->AmountOut() - b->AmountOut()) * direction;
    case V::colDeposit: return signOf(a->AmountIn() - b->AmountIn()) * direction;
    case V::colRow: return signOf(a->Row() - b->Row()) * direction;
    case V::colPrice: return signOf(a->Price() - b->Price()) * direction;
    case V::colQuantity: return signOf(a->Quantity() - b->Quantity()) * direction;
    case V::colCommission: return signOf(a->Commission() - b->Commission()) * direction;
    default:
        return signOf(QString::localeAwareCompare(V::ColumnValue(*a, column), V::ColumnValue(*b, column)))
            * direction;
    }
}

void TConversionWorkspace::SortRows(int column, TSortDirection direction)
{
    std::stable_sort(FRows.begin(), FRows.end(), [column, direction](const TGridRow &a, const TGridRow &b) {
        return CompareRows(a, b, column, direction) < 0;
    });
}

std::vector<TParsedTransaction *> TConversionWorkspace::PrepareTransactionList() const
{
    std::vector<TParsedTransaction *> ticked;
    for (const TGridRow &row : FRows) {
        if (row.Ticked && row.Transaction)
            ticked.push_back(row.Transaction);
    }
    return ticked;
}

bool TConversionWorkspace::SaveQIFFile(const QString &fileName, const TOutputSettings &settings) const
{
    // Targets with a date pattern of their own ignore this one.
    TQIFParser::SetDateFormat(settings.DateFormat);
    const std::vector<TParsedTransaction *> ticked = PrepareTransactionList();
    const auto writeFile = [&ticked, &settings](const TWritePiece &write) {
        return TQIFFileAssembler::WriteQIFFile(ticked, settings.Options, write);
    };
    if (SaveFileSafely(fileName, writeFile))
        return true;
    ShowMessageBox(TTranslatableTexts::Text(TextIds::MessageCannotSave), {TMessageIcon::Information, TMessageButtons::Ok});
    return false;
}
