#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>
#include <vector>

class TConversionWorkspace;
struct TGridRow;

// The grid's rows: a thin table over the workspace rows, one column per
// TParsedTransactionView column and a tick in the first. Cell texts are made when the view
// asks for them, so a million rows cost the workspace's rows and nothing more.
class TTransactionTableModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The workspace outlives the model.
    explicit TTransactionTableModel(TConversionWorkspace &workspace, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Takes the current captions and their alignment (at start-up and after a language switch).
    void PopulateColumnHeader();
    // Runs a change of the workspace's rows (rebuild, emptying) and shows its result.
    void ChangeRows(const std::function<void()> &change);
    // Runs a change of the rows' contents (ticks, signs, payees) and repaints every row.
    void ChangeCells(const std::function<void()> &change);
    void ChangeRow(int row, const std::function<void()> &change);

private:
    // Rows the notices above the grid speak of take the notice's colour; a repeat's is darker
    // than its first occurrence's.
    QVariant markColour(const TGridRow &row) const;
    // What a repeat repeats, or that a row is the first occurrence of a repeated bank ID.
    QVariant repeatText(const TGridRow &row) const;

    TConversionWorkspace &FWorkspace;
    QStringList FHeader;
    std::vector<bool> FRightAligned;
};
