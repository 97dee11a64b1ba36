/*
 * Builds what the mapping window shows for a file and a profile. The file is laid out by the
 * profile, its columns are resolved against the header, a survey of the data picks the decimal
 * mark and date order, and a row reader then turns rows into values or a reason. Reading stops
 * once enough rows are collected.
 */
#include "readers/TCsvPreview.h"

#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"
#include "readers/TCsvColumnMap.h"
#include "readers/TCsvDocument.h"
#include "readers/TCsvSurvey.h"

#include <QFileInfo>

TCsvPreview TCsvPreview::Of(const QByteArray &bytes, const TCsvProfile &profile, int rowsWanted)
{
    TCsvPreview preview;
    const TCsvDocument document(bytes, profile);
    preview.Columns = document.Header();
    preview.Delimiter = document.Delimiter();
    // Without a header the columns are named by position from the data's width: a width of 3 gives
    // "#1", "#2", "#3".
    if (preview.Columns.isEmpty())
        for (qsizetype i = 0; i < document.Width(); ++i)
            preview.Columns << u'#' + QString::number(i + 1);
    // The column names are set before this check, so a refused preview still lists columns to
    // choose from.
    if (!document.HeaderFound()) {
        preview.Refused = { QFileInfo(profile.FileName).fileName(), 0, TTranslatableTexts::Text(TextIds::CsvNoHeader) };
        return preview;
    }
    TCsvColumnMap columns;
    if (!columns.Resolve(profile, document.Header(), document.Width(), preview.Refused))
        return preview;
    const TCsvSurvey survey = TCsvSurvey::Of(document, profile, columns);
    const TCsvRowReader reader(profile, columns,
        TCsvAmountFormat(survey.DecimalMark, profile.Grouping, profile.GroupingMark), survey.DateOrder);
    TCsvDocument::TRows rows = document.Rows();
    TCsvSplitter::TRecord record;
    while (int(preview.Rows.size()) < rowsWanted && rows.Next(record)) {
        // Rows the keep filter drops are skipped before counting, so they do not use up
        // rowsWanted.
        if (!reader.Kept(record.Fields))
            continue;
        TRow row { record.Line, QString::fromUtf8(record.Raw), {}, {} };
        reader.Read(record.Fields, row.Values, row.Reason);
        preview.Rows.push_back(std::move(row));
    }
    return preview;
}

const TCsvPreview::TRow *TCsvPreview::FirstProblem() const
{
    for (const TRow &row : Rows)
        if (!row.Reason.isEmpty())
            return &row;
    return nullptr;
}
