/*
 * Table-driven tests of PlaceOnScreens, which maps a stored window rectangle onto the available
 * screen rectangles, given a title bar height. Primary spans x 0 to 1920, and Right spans x 1920
 * to 3200.
 */
#include "window/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

struct TPlacementCase
{
    const char *Name;
    QRect Stored;
    QRect Expected;
};

const QRect Primary(0, 0, 1920, 1040);
const QRect Right(1920, 0, 1280, 984);
constexpr int TitleBar = 30;

class WindowPlacement : public ::testing::TestWithParam<TPlacementCase>
{
};

TEST_P(WindowPlacement, KeepsTheTitleBarWithinReach)
{
    EXPECT_EQ(PlaceOnScreens(GetParam().Stored, { Primary, Right }, TitleBar), GetParam().Expected);
}

// Worked cases. A window at y -200 moves to y 0. At (5000,3000) no screen holds it, so it moves to
// (1920-756, 1040-500) on Primary. At (2900,600) it moves to (3200-756, 984-500).
INSTANTIATE_TEST_SUITE_P(Cases, WindowPlacement,
    ::testing::Values(TPlacementCase { "Visible", QRect(100, 80, 756, 500), QRect(100, 80, 756, 500) },
        TPlacementCase { "OnTheSecondScreen", QRect(2000, 100, 756, 500), QRect(2000, 100, 756, 500) },
        TPlacementCase { "TitleBarAboveTheScreen", QRect(100, -200, 756, 500), QRect(100, 0, 756, 500) },
        TPlacementCase { "ScreenGone", QRect(5000, 3000, 756, 500), QRect(1164, 540, 756, 500) },
        TPlacementCase { "HalfOffTheRightScreen", QRect(2900, 600, 756, 500), QRect(2444, 484, 756, 500) },
        // A size stored at scale factor 1 read back at 2: shrunk to the screen.
        TPlacementCase { "LargerThanTheScreen", QRect(50, 50, 2400, 1300), QRect(0, 0, 1920, 1040) }),
    [](const auto &info) { return std::string(info.param.Name); });

} // namespace
