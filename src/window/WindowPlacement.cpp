/*
 * Decides whether a stored window frame can be reopened as it is, and otherwise moves and shrinks
 * it onto one screen. overlapArea and screenFor pick that screen by the largest overlap.
 */
#include "window/WindowPlacement.h"

#include <algorithm>

namespace {

qint64 overlapArea(const QRect &a, const QRect &b)
{
    const QRect overlap = a.intersected(b);
    // The product is taken in 64 bits, so large rectangles do not overflow int.
    return overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
}

const QRect &screenFor(const QRect &stored, const QList<QRect> &screens)
{
    const auto most = std::max_element(screens.begin(), screens.end(),
        [&stored](const QRect &a, const QRect &b) { return overlapArea(stored, a) < overlapArea(stored, b); });
    // max_element keeps the first of equal overlaps; with no overlap at all, the first screen in
    // the list is used.
    return overlapArea(stored, *most) > 0 ? *most : screens.front();
}

} // namespace

QRect PlaceOnScreens(const QRect &stored, const QList<QRect> &screens, int titleBarHeight)
{
    if (screens.isEmpty())
        return stored;
    const QRect titleBar(stored.topLeft(), QSize(stored.width(), titleBarHeight));
    // The frame is kept when a screen holds the title bar's centre and is at least as wide and
    // tall as the frame.
    for (const QRect &screen : screens) {
        if (screen.contains(titleBar.center()) && screen.width() >= stored.width()
            && screen.height() >= stored.height())
            return stored;
    }
    const QRect &screen = screenFor(stored, screens);
    QRect placed(stored.topLeft(), stored.size().boundedTo(screen.size()));
    // The size is already bounded to the screen, so the clamp's range is never empty. For a 1920 ×
    // 1080 screen at 0,0 and an 800-wide frame at x = 2500, the upper bound is 1919 − 800 + 1 =
    // 1120, so left becomes 1120.
    placed.moveLeft(std::clamp(placed.left(), screen.left(), screen.right() - placed.width() + 1));
    placed.moveTop(std::clamp(placed.top(), screen.top(), screen.bottom() - placed.height() + 1));
    return placed;
}
