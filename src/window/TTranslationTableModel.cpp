/*
 * Serves the translation editor's rows from TTranslationRows to Qt views, with the base text in
 * the first column and the translated value in the second. Load resets the whole model around
 * TTranslationRows::Load. setData passes edits of the translation column to FRows.SetValue, and
 * only an accepted edit repaints the cell and emits ValueEdited. Fixed rows are drawn bold and
 * cannot be edited, and IsCell guards every row lookup so that invalid or foreign indexes get
 * empty answers.
 */
#include "window/TTranslationTableModel.h"

#include <QFont>

TTranslationTableModel::TTranslationTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

int TTranslationTableModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: an index that is valid here can only be a child, and children have no rows.
    return parent.isValid() ? 0 : int(FRows.Rows().size());
}

int TTranslationTableModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant TTranslationTableModel::data(const QModelIndex &index, int role) const
{
    if (!IsCell(index))
        return {};
    const TTranslationRow &row = FRows.Rows()[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    // Hints run longer than a column is wide; the whole text shows while the mouse rests on it.
    case Qt::ToolTipRole:
        // Display, edit and tooltip roles share one text, and IsCell limits columns to the two
        // shown, so any column other than the original is the translation.
        return index.column() == ColumnOriginal ? row.Original : row.Value;
    case Qt::FontRole:
        // Section headers stand out from the texts they group.
        if (row.Fixed) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        break;
    default:
        break;
    }
    return {};
}

bool TTranslationTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Anything but an edit of a translation cell that SetValue accepts is refused, and then no
    // signal is sent.
    if (role != Qt::EditRole || !IsCell(index) || index.column() != ColumnTranslation
        || !FRows.SetValue(std::size_t(index.row()), value.toString()))
        return false;
    Q_EMIT dataChanged(index, index, { Qt::DisplayRole, Qt::EditRole });
    // Sent after the repaint and only from here, so Load never counts as an edit.
    Q_EMIT ValueEdited();
    return true;
}

Qt::ItemFlags TTranslationTableModel::flags(const QModelIndex &index) const
{
    if (!IsCell(index))
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // The original column is never editable, and neither is any cell of a Fixed row.
    const bool editable = index.column() == ColumnTranslation && !FRows.Rows()[std::size_t(index.row())].Fixed;
    return editable ? flags | Qt::ItemIsEditable : flags;
}

QVariant TTranslationTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return {};
    return FTitles[std::size_t(section)];
}

void TTranslationTableModel::SetColumnTitle(Column column, const QString &title)
{
    FTitles[std::size_t(column)] = title;
    // Lets a view repaint that one caption at once.
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

bool TTranslationTableModel::IsCell(const QModelIndex &index) const
{
    // Also rejects indexes made by another model, whose row numbers mean nothing here.
    return index.isValid() && index.model() == this && index.row() < rowCount() && index.column() < ColumnCount;
}

void TTranslationTableModel::Load(const std::optional<QStringList> &target, const std::optional<QStringList> &base)
{
    // Load may change every row and the row count, so views must drop all their indexes and
    // selections first; without the reset they would keep stale counts.
    beginResetModel();
    FRows.Load(target, base);
    endResetModel();
}
