/*
 * Hands out trimmed lines one at a time, splitting off a leading "^" and keeping at most one line
 * read ahead for Peek.
 */
#include "readers/TQifLineSource.h"

bool TQifLineSource::Next()
{
    // The text after a "^" comes before any new line; it is trimmed here too and split again if it
    // also starts with "^".
    if (FRest) {
        FCurrent = *FRest;
        FRest.reset();
    } else if (FHasNextLine) {
        if (!*FHasNextLine)
            return false;
        // The swap passes the peeked text over without a copy and leaves the old buffer for the
        // next peek.
        FLineText.swap(FNextLineText);
        FHasNextLine.reset();
        FCurrent = FLineText;
    } else if (FLines.Next(FLineText)) {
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

std::optional<QStringView> TQifLineSource::Peek()
{
    if (FRest)
        return FRest;
    if (!FHasNextLine)
        FHasNextLine = FLines.Next(FNextLineText);
    if (!*FHasNextLine)
        return std::nullopt;
    return QStringView(FNextLineText);
}
