/*
 * Formats one date by reading the quoted pattern anew on every call, then copying the written
 * characters into a QString.
 */
#include "writers/TQIFDateText.h"

#include "writers/TQIFDatePattern.h"

QString TQIFDateText::Format(double dayNumber, QStringView quotedPattern)
{
    const TQIFDatePattern::TChars text = TQIFDatePattern(quotedPattern).Format(dayNumber);
    return QString(text.constData(), text.size());
}
