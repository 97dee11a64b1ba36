/*
 * Formats a problem as one translated message, naming the line only when it is positive.
 */
#include "readers/TCsvProblem.h"

#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"

QString TCsvProblem::Text() const
{
    if (Line <= 0)
        return TTranslatableTexts::Text(TextIds::CsvProblemInFile).arg(File, Reason);
    return TTranslatableTexts::Text(TextIds::CsvProblemAtLine).arg(File, QString::number(Line), Reason);
}
