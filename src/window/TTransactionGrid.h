#pragma once

#include <QTableView>

class TConversionWorkspace;
class TTransactionTableModel;

// The transaction grid: a table of fixed-height rows over the workspace, with columns as wide as
// their widest text, sorting by a click on a caption, and Enter on a row asking for its sign to
// be flipped as a double-click does.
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

Q_SIGNALS:
    void FlipRequested(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ShowReadingOrder();
    int CaptionWidth(int column) const;

    TConversionWorkspace &FWorkspace;
    TTransactionTableModel *FModel;
};
