/*
 * Checks DownloadPercent over a table of received and announced byte counts, including counts
 * beyond 32 bits.
 */
#include "updates/DownloadPercent.h"

#include <gtest/gtest.h>

namespace {

struct TPercentCase
{
    qint64 Received;
    qint64 Announced;
    int Percent;
};

class DownloadPercentCases : public testing::TestWithParam<TPercentCase>
{
};

TEST_P(DownloadPercentCases, RoundsHalvesToEven)
{
    EXPECT_EQ(DownloadPercent(GetParam().Received, GetParam().Announced), GetParam().Percent)
        << GetParam().Received << " of " << GetParam().Announced;
}

INSTANTIATE_TEST_SUITE_P(Values, DownloadPercentCases,
    testing::Values(TPercentCase { 0, 0, 100 }, TPercentCase { 500, 0, 100 }, // no length announced
        TPercentCase { 0, 10, 0 }, TPercentCase { 10, 10, 100 }, TPercentCase { 11, 10, 100 }, // more than announced
        TPercentCase { 1, 200, 0 }, TPercentCase { 3, 200, 2 }, TPercentCase { 5, 200, 2 }, TPercentCase { 7, 200, 4 },
        TPercentCase { 1, 8, 12 }, TPercentCase { 3, 8, 38 }, TPercentCase { 1, 3, 33 }, TPercentCase { 2, 3, 67 },
        TPercentCase { 199, 200, 100 }, TPercentCase { 1989, 2000, 99 }, TPercentCase { 1991, 2000, 100 },
        TPercentCase { 3'000'000'001, 6'000'000'000, 50 }, TPercentCase { 3'075'000'000, 6'000'000'000, 51 }));

} // namespace
