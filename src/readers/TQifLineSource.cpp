#include "readers/TQifLineSource.h"

bool TQifLineSource::Next()
{
    if (FRest) {
        FCurrent = *FRest;
        FRest.reset();
    } else if (FIndex + 1 < FLines.size()) {
        FCurrent = FLines[++FIndex];
    } else {
        return false;
    }
    FCurrent = FCurrent.trimmed();
    if (FCurrent.size() > 1 && FCurrent.front() == u'^') {
        FRest = FCurrent.sliced(1);
        FCurrent = FCurrent.first(1);
    }
    return true;
}

std::optional<QStringView> TQifLineSource::Peek() const
{
    if (FRest)
        return FRest;
    if (FIndex + 1 < FLines.size())
        return QStringView(FLines[FIndex + 1]);
    return std::nullopt;
}
