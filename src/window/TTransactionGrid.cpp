/*
 * A QTableView over TTransactionTableModel, with a TFrozenColumnView kept over its first column.
 * Column widths come from a single survey of each column's longest text, not from measuring cells.
 * A column shows when the user chose it in the caption menu, or, without such a choice, when any
 * loaded row fills it. scrollTo and Enter are adjusted so the frozen column never hides the cell
 * brought into sight, and Enter emits FlipRequested as a double-click does.
 */
#include "window/TTransactionGrid.h"

#include "window/TFrozenColumnView.h"
#include "window/TTransactionTableModel.h"
#include "workspace/TConversionWorkspace.h"
#include "workspace/TParsedTransactionView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>

#include <algorithm>

using V = TParsedTransactionView;

namespace {

// Room beside a caption for the sort mark.
constexpr int CaptionMargin = 20;

} // namespace

TTransactionGrid::TTransactionGrid(TConversionWorkspace &workspace, QWidget *parent)
    : QTableView(parent)
    , FWorkspace(workspace)
    , FModel(new TTransactionTableModel(workspace, this))
{
    setModel(FModel);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    // A million rows: every row is as high as the font, never measured one by one.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSortIndicatorShown(true);
    // Sorting starts on the row column in ascending order, which is reading order.
    horizontalHeader()->setSortIndicator(V::colRow, Qt::AscendingOrder);
    setSortingEnabled(true);
    // Scrolled a column at a time, the column after the frozen one would lie under it.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    viewport()->setMouseTracking(true);
    // While nothing is loaded, every column counts as filled, so every column shows.
    FFilled.fill(true);
    FFrozen = new TFrozenColumnView(*this);
    // Both headers open the same menu, so a right-click on the frozen column's caption works as it
    // does on the others.
    for (QHeaderView *captions : { horizontalHeader(), FFrozen->horizontalHeader() }) {
        captions->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(captions, &QWidget::customContextMenuRequested, this,
            [this, captions](const QPoint &position) { ShowColumnMenu(captions->mapToGlobal(position)); });
    }
    connect(this, &QTableView::doubleClicked, this,
        [this](const QModelIndex &index) { Q_EMIT FlipRequested(index.row()); });
}

void TTransactionGrid::PopulateColumnHeader()
{
    FModel->PopulateColumnHeader();
    for (int column = 0; column < V::ColumnCount; ++column)
        horizontalHeader()->resizeSection(column, CaptionWidth(column));
    horizontalHeader()->setSortIndicator(V::colRow, Qt::AscendingOrder);
    if (FModel->rowCount() > 0) {
        // ChangeCells emits dataChanged over the whole table afterwards, so whatever the mapping
        // changed is repainted.
        FModel->ChangeCells([this] { FWorkspace.ApplyPayeeMapping(); });
        ResizeColumnsToContents();
    }
}

void TTransactionGrid::ShowRebuiltRows()
{
    ShowReadingOrder();
    ResizeColumnsToContents();
}

void TTransactionGrid::ShowReadingOrder()
{
    // The mark alone: the rows are in reading order already and need no sorting anew.
    {
        // With signals blocked, setting the mark does not reach the sorting that setSortingEnabled
        // connects to the header.
        const QSignalBlocker quiet(horizontalHeader());
        horizontalHeader()->setSortIndicator(V::colRow, Qt::AscendingOrder);
    }
    // Because the header's signals were blocked, the frozen view is told of the mark directly.
    FFrozen->FollowSortIndicator();
}

void TTransactionGrid::ResizeColumnsToContents()
{
    // With no rows, every column shows and keeps its caption width.
    if (FModel->rowCount() == 0) {
        FFilled.fill(true);
        ApplyColumnVisibility();
        return;
    }
    // The longest text of each column stands for the widest one: measuring a million cells
    // would keep the window frozen for seconds.
    const V::TColumnSurvey survey = V::SurveyColumns(FWorkspace.Transactions());
    const QStringList &longest = survey.Longest;
    FFilled = survey.Filled;
    // The tick, the date and the amount are what a row is; they show even when empty.
    for (const int column : { V::colRow, V::colDate, V::colAmount })
        FFilled[size_t(column)] = true;
    ApplyColumnVisibility();
    const QFontMetrics cellMetrics(font());
    // The focus frame margin is counted on both sides, plus 12 px.
    const int cellMargins = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 12;
    const int tickWidth
        = style()->pixelMetric(QStyle::PM_IndicatorWidth) + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    for (int column = 0; column < V::ColumnCount; ++column) {
        // The tick column also needs room for its check box and spacing. No column is made
        // narrower than its caption.
        int width = cellMetrics.horizontalAdvance(longest[column]) + cellMargins;
        if (column == V::colRow)
            width += tickWidth;
        horizontalHeader()->resizeSection(column, std::max(width, CaptionWidth(column)));
    }
}

void TTransactionGrid::SetColumnChoices(QMap<int, bool> choices)
{
    FColumnChoices = std::move(choices);
    ApplyColumnVisibility();
}

void TTransactionGrid::ApplyColumnVisibility()
{
    for (int column = 0; column < V::ColumnCount; ++column)
        setColumnHidden(column, !FColumnChoices.value(column, FFilled[size_t(column)]));
}

void TTransactionGrid::ShowColumnMenu(const QPoint &globalPosition)
{
    QMenu menu(this);
    FillColumnMenu(menu);
    menu.exec(globalPosition);
}

void TTransactionGrid::FillColumnMenu(QMenu &menu)
{
    // The row number carries the ticks: it never hides.
    for (int column = V::colRow + 1; column < V::ColumnCount; ++column) {
        QAction *action = menu.addAction(FModel->headerData(column, Qt::Horizontal).toString());
        action->setCheckable(true);
        // The check mark shows current visibility, whether it came from a choice or from the fill.
        action->setChecked(!isColumnHidden(column));
        connect(action, &QAction::toggled, this, [this, column](bool shown) {
            // The choice is kept per column and keeps outranking the fill when new rows load.
            FColumnChoices[column] = shown;
            ApplyColumnVisibility();
        });
    }
}

int TTransactionGrid::CaptionWidth(int column) const
{
    const QFontMetrics metrics(horizontalHeader()->font());
    return metrics.horizontalAdvance(FModel->headerData(column, Qt::Horizontal).toString()) + CaptionMargin;
}

bool TTransactionGrid::ShowsRows(const QObject *widget) const
{
    return widget == viewport() || widget == FFrozen->viewport();
}

QString TTransactionGrid::MarkTextAt(const QObject *widget, const QPoint &position) const
{
    // A position in the frozen viewport is resolved by the frozen view, in its own coordinates.
    const QModelIndex index = widget == FFrozen->viewport() ? FFrozen->indexAt(position) : indexAt(position);
    return index.data(Qt::ToolTipRole).toString();
}

void TTransactionGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    // Saved because the base scrollTo may scroll sideways. The frozen first column is always in
    // sight, so moving to it keeps the sideways position.
    const int sideways = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    if (index.column() == V::colRow) {
        horizontalScrollBar()->setValue(sideways);
        return;
    }
    // The pixels of the cell that lie under the frozen column. For example, a frozen width of 60
    // and a cell left edge of 40 give 20, so the view scrolls 20 px left.
    const int covered = FFrozen->width() - visualRect(index).left();
    if (covered > 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - covered);
}

void TTransactionGrid::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter with no current cell falls through to the table's usual key handling.
    if (enter && currentIndex().isValid()) {
        Q_EMIT FlipRequested(currentIndex().row());
        return;
    }
    QTableView::keyPressEvent(event);
}
