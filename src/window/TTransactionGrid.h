#pragma once

#include "workspace/TParsedTransactionView.h"

#include <QMap>
#include <QTableView>

#include <array>

class QMenu;
class TConversionWorkspace;
class TTransactionTableModel;

// The transaction grid: a table of fixed-height rows over the workspace, with columns as wide as
// their widest text, sorting by a click on a caption, and Enter on a row asking for its sign to
// be flipped as a double-click does. Columns that no loaded row fills are hidden; a menu on the
// captions shows or hides any column, and that choice outranks the rows.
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

Q_SIGNALS:
    void FlipRequested(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ShowReadingOrder();
    int CaptionWidth(int column) const;
    void ShowColumnMenu(const QPoint &position);
    void ApplyColumnVisibility();

    TConversionWorkspace &FWorkspace;
    TTransactionTableModel *FModel;
    QMap<int, bool> FColumnChoices;
    // Which columns the loaded rows fill; every one while nothing is loaded.
    std::array<bool, TParsedTransactionView::ColumnCount> FFilled;
};
