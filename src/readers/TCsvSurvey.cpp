/*
 * Scans every kept row of a document once to settle the decimal mark and date order that the
 * profile leaves open. Amount fields and the second amount feed a TCsvDecimalMarkEvidence, whose
 * verdict becomes the mark. The first date that proves an order fixes the date order. When the
 * profile fixes both, no row is read.
 */
#include "readers/TCsvSurvey.h"

#include "helpers/TDateHelper.h"
#include "readers/TCsvAmountFormat.h"
#include "readers/TCsvColumnMap.h"
#include "readers/TCsvDocument.h"
#include "readers/TCsvRowReader.h"

#include <vector>

TCsvSurvey TCsvSurvey::Of(const TCsvDocument &document, const TCsvProfile &profile, const TCsvColumnMap &columns)
{
    const bool needMark = profile.DecimalMark.isNull();
    const bool needOrder = profile.DateFormat.isEmpty();
    TCsvSurvey survey { profile.DecimalMark, QString() };
    if (!needMark && !needOrder)
        return survey;
    TCsvDecimalMarkEvidence marks;
    // Built with '.' and no date order only for its Kept filter; its amount and date reading are
    // not used here.
    const TCsvRowReader filter(
        profile, columns, TCsvAmountFormat(u'.', profile.Grouping, profile.GroupingMark), QString());
    std::vector<int> amountColumns;
    for (const TCsvRole role : { TCsvRole::Amount, TCsvRole::In, TCsvRole::Out })
        for (const int column : columns.Columns(role))
            amountColumns.push_back(column);
    TCsvDocument::TRows rows = document.Rows();
    TCsvSplitter::TRecord record;
    while (rows.Next(record)) {
        if (!filter.Kept(record.Fields))
            continue;
        if (needMark) {
            for (const int column : amountColumns)
                if (column < record.Fields.size())
                    marks.Add(record.Fields.at(column));
            int sign = 0;
            marks.Add(columns.SecondAmount(record.Fields, sign));
        }
        // Once one row has proven an order, later dates are no longer examined.
        if (needOrder && survey.DateOrder.isEmpty()) {
            survey.DateOrder = TDateHelper::ReadDate(columns.Value(TCsvRole::Date, record.Fields), QString()).Proven;
        }
    }
    if (needMark)
        survey.DecimalMark = marks.Mark();
    return survey;
}
