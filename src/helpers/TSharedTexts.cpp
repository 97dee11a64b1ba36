/*
 * Each text is looked up by view without building a string; a miss copies it, keeping that copy
 * only while below capacity.
 */
#include "helpers/TSharedTexts.h"

QString TSharedTexts::Shared(QStringView text)
{
    const auto found = FTexts.find(text);
    if (found != FTexts.end())
        return *found;
    QString own = text.toString();
    if (FTexts.size() < FCapacity)
        FTexts.insert(own);
    return own;
}
