/*
 * Serves the workspace's grid rows to the views. It gives text per column, a check box in the row
 * column that writes back through SetTicked, and backgrounds and tooltips from the workspace's
 * repeat and converted-before marks. Captions and their alignments are cached by
 * PopulateColumnHeader. Workspace changes go through ChangeRows, ChangeCells or ChangeRow so that
 * views hear of a reset or of the changed cells. The workspace does the sorting, and the model
 * moves persistent indexes so they follow their rows.
 */
#include "window/TTransactionTableModel.h"

#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"
#include "model/TParsedTransaction.h"
#include "window/TConvertedBeforeNotice.h"
#include "window/TRepeatsNotice.h"
#include "workspace/TConversionWorkspace.h"
#include "workspace/TParsedTransactionView.h"

#include <QColor>

using V = TParsedTransactionView;

TTransactionTableModel::TTransactionTableModel(TConversionWorkspace &workspace, QObject *parent)
    : QAbstractTableModel(parent)
    , FWorkspace(workspace)
{
    PopulateColumnHeader();
}

int TTransactionTableModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: any valid parent has no children.
    return parent.isValid() ? 0 : int(FWorkspace.Rows().size());
}

int TTransactionTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : V::ColumnCount;
}

QVariant TTransactionTableModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const TGridRow &row = FWorkspace.Rows()[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        // A row without a transaction shows empty text in every column.
        return row.Transaction ? V::ColumnValue(*row.Transaction, index.column()) : QString();
    case Qt::CheckStateRole:
        if (index.column() == V::colRow)
            return row.Ticked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            (FRightAligned[size_t(index.column())] ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        return markColour(row);
    case Qt::ForegroundRole:
        // Dark themes draw light text, unreadable on the light marks.
        return markColour(row).isValid() ? QColor(Qt::black) : QVariant();
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        return repeatText(row);
    default:
        return {};
    }
}

QVariant TTransactionTableModel::markColour(const TGridRow &row) const
{
    if (!row.Transaction)
        return {};
    // Repeat marks take precedence, so a repeat that was also converted before shows the repeat
    // colour.
    switch (FWorkspace.RepeatMark(*row.Transaction)) {
    case TRepeatedReferences::FirstOccurrence:
        return TRepeatsNotice::FirstOccurrenceColour();
    case TRepeatedReferences::Repeat:
        return TRepeatsNotice::RepeatColour();
    case TRepeatedReferences::NotRepeated:
        break;
    }
    if (FWorkspace.WasConvertedBefore(*row.Transaction))
        return TConvertedBeforeNotice::ConvertedColour();
    return {};
}

QVariant TTransactionTableModel::repeatText(const TGridRow &row) const
{
    if (!row.Transaction)
        return {};
    switch (FWorkspace.RepeatMark(*row.Transaction)) {
    case TRepeatedReferences::FirstOccurrence:
        return TTranslatableTexts::Text(TextIds::FirstOfRepeated);
    case TRepeatedReferences::Repeat:
        // The tooltip names the row given by RepeatedRow.
        return TTranslatableTexts::Text(TextIds::RepeatOfRow).arg(FWorkspace.RepeatedRow(*row.Transaction));
    case TRepeatedReferences::NotRepeated:
        break;
    }
    return {};
}

bool TTransactionTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only the tick in the row column can be edited. Every other role, column or invalid index is
    // refused with false.
    if (role != Qt::CheckStateRole || index.column() != V::colRow || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    FWorkspace.SetTicked(index.row(), value.value<Qt::CheckState>() == Qt::Checked);
    Q_EMIT dataChanged(index, index, { Qt::CheckStateRole });
    return true;
}

Qt::ItemFlags TTransactionTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    return index.column() == V::colRow ? flags | Qt::ItemIsUserCheckable : flags;
}

QVariant TTransactionTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections outside the cached captions fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= FHeader.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        return FHeader[section];
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            (FRightAligned[size_t(section)] ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    default:
        return {};
    }
}

void TTransactionTableModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= V::ColumnCount)
        return;
    // A layout change rather than a reset: the current row and the selection move with their
    // rows, so Enter still flips the row the user chose.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // For each new position, SortRows returns the old row now there. The direction is +1 for
    // ascending and -1 for descending.
    const std::vector<std::uint32_t> oldRowOfNew = FWorkspace.SortRows(column, order == Qt::AscendingOrder ? +1 : -1);
    std::vector<int> newRowOfOld(oldRowOfNew.size());
    // Inverts the mapping. For example, {2,0,1} gives newRowOfOld {1,2,0}, so old row 2 is now
    // first.
    for (size_t newRow = 0; newRow < oldRowOfNew.size(); ++newRow)
        newRowOfOld[oldRowOfNew[newRow]] = int(newRow);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after << (size_t(index.row()) < newRowOfOld.size()
                ? this->index(newRowOfOld[size_t(index.row())], index.column())
                : index);
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TTransactionTableModel::PopulateColumnHeader()
{
    FHeader = V::Header();
    // Alignment follows the captions, so it is decided with them, not for every cell painted.
    const QStringList right = V::RightColumns();
    FRightAligned.assign(size_t(FHeader.size()), false);
    for (qsizetype column = 0; column < FHeader.size(); ++column)
        FRightAligned[size_t(column)] = right.contains(FHeader[column]);
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, V::ColumnCount - 1);
    // Alignment of every cell may have changed with the captions.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, V::ColumnCount - 1), { Qt::TextAlignmentRole });
}

void TTransactionTableModel::ChangeRows(const std::function<void()> &change)
{
    // A reset, meant for changes to the number or order of rows. Views drop their selection and
    // current index.
    beginResetModel();
    change();
    endResetModel();
}

void TTransactionTableModel::ChangeCells(const std::function<void()> &change)
{
    change();
    // The row count is unchanged, and every cell is repainted. An empty table emits nothing, since
    // index(0, 0) would be invalid.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, V::ColumnCount - 1));
}

void TTransactionTableModel::ChangeRow(int row, const std::function<void()> &change)
{
    change();
    // A row outside the table signals nothing, though the change has still run.
    if (row >= 0 && row < rowCount())
        Q_EMIT dataChanged(index(row, 0), index(row, V::ColumnCount - 1));
}
