#pragma once

#include "readers/TCsvProfile.h"

#include <QChar>
#include <QString>

class TCsvColumnMap;
class TCsvDocument;

// What the values of a whole file prove where the profile leaves it open: the decimal mark of
// its amounts and the order of its dates (empty when no date proves one).
struct TCsvSurvey
{
    QChar DecimalMark;
    QString DateOrder;

    static TCsvSurvey Of(const TCsvDocument &document, const TCsvProfile &profile, const TCsvColumnMap &columns);
};
