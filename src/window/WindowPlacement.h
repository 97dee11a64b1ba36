#pragma once

#include <QList>
#include <QRect>

// Where a window whose frame was stored at `stored` opens, given the screens' available areas
// (the primary first). A place that would leave the title bar out of reach (a screen that is
// gone, a session at another scale factor) is brought onto the screen the window mostly
// overlaps, or else the primary one, and shrunk to fit it; a place that is fine is kept.
QRect PlaceOnScreens(const QRect &stored, const QList<QRect> &screens, int titleBarHeight);
