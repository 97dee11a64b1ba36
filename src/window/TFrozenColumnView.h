#pragma once

#include <QTableView>

// The grid's first column (the ticks and the row numbers) drawn again over the grid's left
// edge, so that it stays in sight while the grid scrolls sideways. It shows the grid's model
// through the grid's selection, and follows the grid's scrolling, row height, first column's
// width and sort mark; a click on one of its ticks ticks the row, a click on its caption sorts
// the grid. The grid keeps the keyboard focus and is the one table screen readers meet: they
// skip this view.
class TFrozenColumnView final : public QTableView
{
    Q_OBJECT

public:
    // Lies over `grid`, which owns it; `grid` has its model already.
    explicit TFrozenColumnView(QTableView &grid);

    // Shows the grid's sort mark; the grid sets it without telling when it changes none of
    // the rows.
    void FollowSortIndicator();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The grid tells screen readers of the selection and the current row; so would this view,
    // as a second table.
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    // Takes the place of the grid's first column and its caption anew.
    void FollowGrid();

    QTableView &FGrid;
};
