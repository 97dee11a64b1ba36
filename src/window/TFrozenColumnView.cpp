/*
 * Lays a second table view over the grid's left edge that shows only the grid's first column,
 * through the grid's own model and selection model. The constructor copies the grid's view
 * settings and then wires the first column's width, the sort mark and the vertical scroll position
 * both ways. An event filter on the grid's viewport and caption header calls FollowGrid whenever
 * either moves or resizes, so the view keeps covering the first column and its caption. A factory,
 * installed once per process, gives screen readers an empty, invisible interface for every view of
 * this class.
 */
#include "window/TFrozenColumnView.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>

namespace {

constexpr int FrozenColumn = 0;

// What screen readers learn of the frozen column: nothing to show and nothing inside. The
// grid under it answers for every cell, the frozen ones included.
class TSkippedView final : public QAccessibleWidget
{
public:
    explicit TSkippedView(QWidget *view)
        : QAccessibleWidget(view, QAccessible::Client)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        state.focusable = false;
        return state;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
};

QAccessibleInterface *skippedViewInterface(const QString &className, QObject *object)
{
    // Qt asks each installed factory about each object that needs an interface; answering null for
    // anything but a widget of this class leaves those objects to the other factories and to Qt's
    // defaults.
    if (className != QLatin1StringView(TFrozenColumnView::staticMetaObject.className()) || !object->isWidgetType())
        return nullptr;
    return new TSkippedView(static_cast<QWidget *>(object));
}

void skipFrozenColumnsForScreenReaders()
{
    // The static's initialiser runs once per process, however many views are built, so the factory
    // is installed only once.
    static const bool installed = [] {
        QAccessible::installFactory(skippedViewInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

TFrozenColumnView::TFrozenColumnView(QTableView &grid)
    : QTableView(&grid)
    , FGrid(grid)
{
    skipFrozenColumnsForScreenReaders();
    setModel(grid.model());
    // The grid's selection is the one selection: a row picked here is picked there.
    QItemSelectionModel *own = selectionModel();
    // setModel made a selection model of this view's own; Qt leaves deleting a replaced selection
    // model to the caller, so it is deleted once the grid's has taken its place.
    setSelectionModel(grid.selectionModel());
    delete own;
    // The grid keeps the keyboard focus, while clicks here still select through the shared
    // selection model.
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setSelectionBehavior(grid.selectionBehavior());
    setSelectionMode(grid.selectionMode());
    setEditTriggers(grid.editTriggers());
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(grid.verticalScrollMode());
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(true);
    viewport()->setMouseTracking(true);
    // Hides every column the model has at this point except the frozen one.
    for (int column = 0; column < model()->columnCount(); ++column)
        setColumnHidden(column, column != FrozenColumn);
    setColumnWidth(FrozenColumn, grid.columnWidth(FrozenColumn));
    FollowSortIndicator();
    // Both are children of the grid; stacking the grid's rows under this view keeps the frozen
    // column painted on top of them.
    grid.viewport()->stackUnder(this);

    // The grid's first column can only be widened here: its own caption's edge lies below.
    connect(horizontalHeader(), &QHeaderView::sectionResized, &grid, [this](int column, int, int width) {
        if (column == FrozenColumn)
            FGrid.setColumnWidth(column, width);
    });
    // A width changed on the grid is copied here, and the view's own width then follows it through
    // FollowGrid.
    connect(grid.horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (column != FrozenColumn)
            return;
        setColumnWidth(column, width);
        FollowGrid();
    });
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, grid.horizontalHeader(),
        &QHeaderView::setSortIndicator);
    connect(grid.horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, &TFrozenColumnView::FollowSortIndicator);
    // Each bar drives the other; a slider reports only a real change of value, so the pair settles
    // after one round.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, grid.verticalScrollBar(), &QScrollBar::setValue);
    connect(grid.verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    // Handlers connected to the grid's doubleClicked also hear double-clicks on the frozen column.
    connect(this, &QAbstractItemView::doubleClicked, &grid, &QAbstractItemView::doubleClicked);
    // The grid's rows and captions move and change size when its scroll bars come and go.
    grid.viewport()->installEventFilter(this);
    grid.horizontalHeader()->installEventFilter(this);
    FollowGrid();
}

bool TFrozenColumnView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
        FollowGrid();
    return QTableView::eventFilter(watched, event);
}

void TFrozenColumnView::FollowGrid()
{
    const QHeaderView &captions = *FGrid.horizontalHeader();
    horizontalHeader()->setFixedHeight(captions.height());
    // Setting the row height visits every row, even when it stays.
    const int rowHeight = FGrid.verticalHeader()->defaultSectionSize();
    if (verticalHeader()->defaultSectionSize() != rowHeight)
        verticalHeader()->setDefaultSectionSize(rowHeight);
    const QRect rows = FGrid.viewport()->geometry();
    // Example: the grid's rows at (1, 25) sized 400 by 300, with captions 24 high and a first
    // column 80 wide, give the view (1, 1, 80, 324), its caption over the grid's caption and its
    // rows over the grid's first column.
    setGeometry(rows.left(), rows.top() - captions.height(), FGrid.columnWidth(FrozenColumn),
        rows.height() + captions.height());
}

void TFrozenColumnView::FollowSortIndicator()
{
    const QHeaderView &captions = *FGrid.horizontalHeader();
    horizontalHeader()->setSortIndicator(captions.sortIndicatorSection(), captions.sortIndicatorOrder());
}

void TFrozenColumnView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QAbstractItemView::selectionChanged(selected, deselected);
}

void TFrozenColumnView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QAbstractItemView::currentChanged(current, previous);
}
