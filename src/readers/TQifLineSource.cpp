#include "readers/TQifLineSource.h"

bool TQifLineSource::Next()
{
    if (FRest) {
        FCurrent = *FRest;
        FRest.reset();
    } else if (hasNextLine()) {
        ++FIndex;
        if (FNextLineRead)
            FLineText.swap(FNextLineText);
        else
            FLines.ReadLine(FIndex, FLineText);
        FNextLineRead = false;
        FCurrent = FLineText;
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
    if (!hasNextLine())
        return std::nullopt;
    if (!FNextLineRead) {
        FLines.ReadLine(FIndex + 1, FNextLineText);
        FNextLineRead = true;
    }
    return QStringView(FNextLineText);
}
