#include "updates/DownloadPercent.h"

int DownloadPercent(qint64 received, qint64 announced)
{
    if (announced <= 0 || received >= announced)
        return 100;
    if (received <= 0)
        return 0;
    // Exact integer arithmetic: a floating-point quotient can land on a false half.
    const qint64 scaled = received * 100;
    qint64 percent = scaled / announced;
    const qint64 twiceRemainder = (scaled % announced) * 2;
    if (twiceRemainder > announced || (twiceRemainder == announced && percent % 2 != 0))
        ++percent;
    return int(percent);
}
