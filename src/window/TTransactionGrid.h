#pragma once

#include "workspace/TParsedTransactionView.h"

#include <QMap>
#include <QTableView>

#include <array>

class QMenu;
class TConversionWorkspace;
class TFrozenColumnView;
class TTransactionTableModel;

// The transaction grid: a table of fixed-height rows over the workspace, with columns as wide as
// their widest text, sorting by a click on a caption, and Enter on a row asking for its sign to
// be flipped as a double-click does. Columns that no loaded row fills are hidden; a menu on the
// captions shows or hides any column, and that choice outranks the rows. The first column, the
// ticks and row numbers, stays in sight while the other columns scroll sideways.
class TTransactionGrid final : public QTableView
{
    Q_OBJECT

public:
    // The workspace outlives the grid.
    explicit TTransactionGrid(TConversionWorkspace &workspace, QWidget *parent = nullptr);

    TTransactionTableModel &Model() const { return *FModel; }

    // Takes the current captions and fits the columns to them (and to the rows, when there are
    // any), sorted in reading order.
    void PopulateColumnHeader();
    // The rows were rebuilt in reading order: the sort mark says so and the columns fit them.
    void ShowRebuiltRows();
    void ResizeColumnsToContents();

    // The user's choices from the caption menu: per column, shown (true) or hidden.
    const QMap<int, bool> &ColumnChoices() const { return FColumnChoices; }
    void SetColumnChoices(QMap<int, bool> choices);
    // The caption menu's entries: one checkable action per column but the row number.
    void FillColumnMenu(QMenu &menu);

    // Whether `widget` shows the grid's rows: the grid's own area or its frozen first column.
    bool ShowsRows(const QObject *widget) const;
    // What the row at `position` in `widget` (one that ShowsRows) is marked for; empty for
    // unmarked rows.
    QString MarkTextAt(const QObject *widget, const QPoint &position) const;

    // A cell brought into sight clears the frozen first column, which itself never scrolls
    // sideways.
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

Q_SIGNALS:
    void FlipRequested(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ShowReadingOrder();
    int CaptionWidth(int column) const;
    void ShowColumnMenu(const QPoint &globalPosition);
    void ApplyColumnVisibility();

    TConversionWorkspace &FWorkspace;
    TTransactionTableModel *FModel;
    TFrozenColumnView *FFrozen;
    QMap<int, bool> FColumnChoices;
    // Which columns the loaded rows fill; every one while nothing is loaded.
    std::array<bool, TParsedTransactionView::ColumnCount> FFilled;
};
