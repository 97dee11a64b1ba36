/*
 * Draws a TRawText in a fixed-pitch font and asks it only for the lines and columns the viewport
 * covers. The vertical scroll bar counts lines, and the horizontal one counts pixels, with one
 * column per single step. updateScrollBars sets both ranges from the line count and the longest
 * line, and it runs again on resize and on font change. paintEvent and the accessible interface
 * both read VisibleLines, so what assistive technology reports is what is drawn.
 */
#include "window/TRawTextView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Room between the frame and the text, as a plain text box leaves it.
constexpr int Margin = 4;

// Narrows a 64-bit count to an int scroll range. A negative value, such as a text with fewer lines
// than a page, becomes 0.
int clampedToInt(qsizetype value) { return int(std::clamp<qsizetype>(value, 0, INT_MAX)); }

// The keys a text box without a cursor gives a meaning of its own; arrows and page keys are
// the scroll area's already.
struct TKeyScroll
{
    QKeySequence::StandardKey Key;
    Qt::Orientation Bar;
    QAbstractSlider::SliderAction Action;
};

// Document start and end go to the first and last line. Line start and end go to the left and
// right edge. The actual keys come from the platform's standard bindings.
const TKeyScroll keyScrolls[] = {
    { QKeySequence::MoveToStartOfDocument, Qt::Vertical, QAbstractSlider::SliderToMinimum },
    { QKeySequence::MoveToEndOfDocument, Qt::Vertical, QAbstractSlider::SliderToMaximum },
    { QKeySequence::MoveToStartOfLine, Qt::Horizontal, QAbstractSlider::SliderToMinimum },
    { QKeySequence::MoveToEndOfLine, Qt::Horizontal, QAbstractSlider::SliderToMaximum },
};

// Gives assistive technology the text on screen as the view's value: the view has no text
// cursor for a text interface to follow, and the whole text can be a hundred megabytes.
class TRawTextAccessible : public QAccessibleWidget
{
public:
    explicit TRawTextAccessible(TRawTextView *view)
        : QAccessibleWidget(view, QAccessible::EditableText)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return static_cast<const TRawTextView *>(widget())->VisibleLines().join(u'\n');
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        return state;
    }
};

// Installed as an accessibility factory. It answers only for objects whose class name is
// TRawTextView, and it returns null for every other class.
QAccessibleInterface *rawTextAccessible(const QString &className, QObject *object)
{
    if (className != QLatin1String(TRawTextView::staticMetaObject.className()))
        return nullptr;
    return new TRawTextAccessible(static_cast<TRawTextView *>(object));
}

} // namespace

TRawTextView::TRawTextView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    // Once for the process, by the first view made.
    [[maybe_unused]] static const bool accessibleInstalled = (QAccessible::installFactory(rawTextAccessible), true);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    updateScrollBars();
}

void TRawTextView::SetText(TRawText text)
{
    FText = std::move(text);
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
}

void TRawTextView::Clear() { SetText(TRawText()); }

qreal TRawTextView::columnWidth() const { return QFontMetricsF(font()).horizontalAdvance(u' '); }

int TRawTextView::rowHeight() const { return std::max(fontMetrics().lineSpacing(), 1); }

TRawTextView::TShownColumns TRawTextView::shownColumns() const
{
    const qreal width = columnWidth();
    const int scrolled = horizontalScrollBar()->value();
    // For example, with a column width of 8 and a scroll of 100 px, first = (100-4)/8 = 12 and
    // left = 4+96-100 = 0. With a scroll of 2 px, first is 0 and left is 2, so part of the margin
    // is in sight.
    const auto first = std::max<qsizetype>(qsizetype((scrolled - Margin) / width), 0);
    const qreal left = Margin + qreal(first) * width - scrolled;
    // The count is rounded up, so a column cut off at the right edge is still drawn.
    return { first, qsizetype(std::ceil((viewport()->width() - left) / width)), left };
}

QStringList TRawTextView::VisibleLines() const
{
    // Rounds up so a partly shown last row is included. For example, a 110 px viewport with 16 px
    // rows gives (110-4+15)/16 = 7 rows, while updateScrollBars counts 6 full ones.
    const int rows = (viewport()->height() - Margin + rowHeight() - 1) / rowHeight();
    const TShownColumns columns = shownColumns();
    // The vertical scroll bar's value is the index of the top line.
    return FText.ShownLines(verticalScrollBar()->value(), rows, columns.First, columns.Count);
}

void TRawTextView::updateScrollBars()
{
    const int fullRows = std::max((viewport()->height() - Margin) / rowHeight(), 1);
    // The top line may go only as far as the one that leaves a full page on screen. For example,
    // 1000 lines and 6 full rows give a maximum of 994, and fewer lines than rows give 0.
    verticalScrollBar()->setRange(0, clampedToInt(FText.LineCount() - fullRows));
    verticalScrollBar()->setPageStep(fullRows);

    // This is the widest line in pixels, rounded up, plus the margin on both sides. The range is
    // the part wider than the viewport, capped at INT_MAX.
    const qreal textWidth = std::ceil(qreal(FText.LongestLine()) * columnWidth()) + 2 * Margin;
    const int width = viewport()->width();
    horizontalScrollBar()->setRange(0, textWidth > INT_MAX ? INT_MAX : std::max(int(textWidth) - width, 0));
    horizontalScrollBar()->setPageStep(width);
    horizontalScrollBar()->setSingleStep(int(std::ceil(columnWidth())));
}

void TRawTextView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Text));
    const qreal left = shownColumns().Left;
    // The first row's baseline sits one margin plus the font ascent below the top.
    int baseline = Margin + fontMetrics().ascent();
    for (const QString &line : VisibleLines()) {
        painter.drawText(QPointF(left, baseline), line);
        baseline += rowHeight();
    }
}

void TRawTextView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void TRawTextView::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    // A new font changes the column width and the row height, so both ranges must be worked out
    // again.
    if (event->type() == QEvent::FontChange)
        updateScrollBars();
}

void TRawTextView::keyPressEvent(QKeyEvent *event)
{
    for (const TKeyScroll &scroll : keyScrolls) {
        if (event->matches(scroll.Key)) {
            QScrollBar *bar = scroll.Bar == Qt::Vertical ? verticalScrollBar() : horizontalScrollBar();
            bar->triggerAction(scroll.Action);
            event->accept();
            return;
        }
    }
    // Keys not in the table, such as arrows and page keys, go to the scroll area.
    QAbstractScrollArea::keyPressEvent(event);
}

void TRawTextView::scrollContentsBy(int dx, int dy)
{
    QAbstractScrollArea::scrollContentsBy(dx, dy);
    // The visible text is joined only while assistive technology is active, which spares that work
    // on every scroll otherwise.
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent changed(this, VisibleLines().join(u'\n'));
        QAccessible::updateAccessibility(&changed);
    }
}
