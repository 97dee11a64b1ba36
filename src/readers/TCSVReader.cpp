/*
 * Reads a CSV statement with a profile: finds the header, resolves the profile's columns against
 * it, surveys the rows for decimal mark and date order, runs the profile's test rows, then reads
 * each kept data row into an account builder. The builder hands transactions over only after the
 * document has gone out of scope and no row stopped the reading.
 */
#include "readers/TCSVReader.h"

#include "helpers/DayNumber.h"
#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"
#include "readers/TCsvAccountBuilder.h"
#include "readers/TCsvAmountFormat.h"
#include "readers/TCsvColumnMap.h"
#include "readers/TCsvDocument.h"
#include "readers/TCsvRowReader.h"
#include "readers/TCsvSurvey.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <optional>
#include <utility>

namespace {

QString text(const TTextId &id) { return TTranslatableTexts::Text(id); }

// "2024-02-01 | -1.5 | Payee" against what a row reads as.
bool meetsExpectation(const TCsvRow &row, const QString &expect)
{
    const QStringList parts = expect.split(u'|');
    // A payee holding '|' splits into more than three parts, and the test then fails.
    if (parts.size() != 3)
        return false;
    const QDate date = QDate::fromString(parts.at(0).trimmed(), QStringLiteral("yyyy-MM-dd"));
    bool isNumber = false;
    const double amount = parts.at(1).trimmed().toDouble(&isNumber);
    // Amounts match within half a cent: -1.504 passes against -1.5, -1.51 does not.
    return date.isValid() && isNumber && DateFromDayNumber(row.Date) == date && std::abs(row.Amount - amount) < 0.005
        && row.Payee == parts.at(2).trimmed();
}

QString describe(const TCsvRow &row)
{
    return QStringLiteral("%1 | %2 | %3")
        .arg(DateFromDayNumber(row.Date).toString(QStringLiteral("yyyy-MM-dd")), QString::number(row.Amount, 'f', 2),
            row.Payee);
}

// The profile's test rows, read with what the file was found to use.
TCsvProblem checkTests(const TCsvProfile &profile, const TCsvRowReader &reader, char delimiter)
{
    for (const TCsvProfile::TTest &test : profile.Tests) {
        const QByteArray line = test.Row.toUtf8();
        // A test row is one line, split with the file's own delimiter; only its first record is
        // read.
        TCsvSplitter splitter(line, delimiter);
        TCsvSplitter::TRecord record;
        splitter.Next(record);
        TCsvRow row;
        QString reason;
        TCsvProblem problem { QFileInfo(profile.FileName).fileName(), test.Line, QString() };
        if (!reader.Read(record.Fields, row, reason))
            problem.Reason = text(TextIds::CsvTestUnreadable).arg(reason);
        else if (!meetsExpectation(row, test.Expect))
            problem.Reason = text(TextIds::CsvTestFailed).arg(describe(row), test.Expect);
        // The first failing test is returned and the later ones are not run.
        if (problem.IsSet())
            return problem;
    }
    return {};
}

} // namespace

QString TCsvRejectedRow::Message() const
{
    return text(TextIds::CsvRowProblem).arg(QString::number(Line), Reason, Text);
}

QString TCsvReadResult::FailureText() const
{
    if (Refused.IsSet())
        return Refused.Text();
    return Stopped.Line > 0 ? Stopped.Message() : QString();
}

TCsvReadResult TCSVReader::Read(QByteArray bytes, const TCsvProfile &profile, const TLoadCallback &loadCallback,
    const TImportItemCallback &viewCallback)
{
    TCsvReadResult result;
    // Without a loadCallback the reading always goes on.
    const auto report
        = [&loadCallback](int mode, int progress) { return !loadCallback || loadCallback(mode, progress); };
    // The answer here is not checked, so it cannot stop the reading.
    report(0, 0);
    std::optional<TCsvAccountBuilder> accounts;
    bool stopped = false;
    {
        // The text is let go before the transactions get their IDs: both at once would be the
        // reading's peak of memory.
        const TCsvDocument document(std::exchange(bytes, QByteArray()), profile);
        TCsvColumnMap columns;
        if (!document.HeaderFound()) {
            result.Refused = { QFileInfo(profile.FileName).fileName(), 0, text(TextIds::CsvNoHeader) };
        } else if (columns.Resolve(profile, document.Header(), document.Width(), result.Refused)) {
            // The amount format and date order come from surveying the file's rows, so they are
            // known before any row is read.
            const TCsvSurvey found = TCsvSurvey::Of(document, profile, columns);
            const TCsvRowReader reader(profile, columns,
                TCsvAmountFormat(found.DecimalMark, profile.Grouping, profile.GroupingMark), found.DateOrder);
            result.Refused = checkTests(profile, reader, document.Delimiter());
            if (!result.Refused.IsSet()) {
                accounts.emplace(profile, document.Preamble());
                TCsvDocument::TRows rows = document.Rows();
                TCsvSplitter::TRecord record;
                TCsvRow row;
                QString reason;
                int read = 0;
                while (!stopped && rows.Next(record)) {
                    // Rows the reader does not keep are neither counted for progress nor rejected.
                    if (!reader.Kept(record.Fields))
                        continue;
                    // Progress counts kept rows and is asked before the row is read: the third
                    // kept row reports (1, 3), and a false answer leaves that row unread.
                    if (!report(1, ++read)) {
                        stopped = true;
                    } else if (reader.Read(record.Fields, row, reason)) {
                        accounts->Add(row);
                    } else {
                        TCsvRejectedRow rejected { record.Line, QString::fromUtf8(record.Raw), reason };
                        // Under skip, the bad row is collected and reading goes on.
                        if (profile.SkipBadRows) {
                            result.Skipped.push_back(std::move(rejected));
                        } else {
                            result.Stopped = std::move(rejected);
                            stopped = true;
                        }
                    }
                }
            }
        }
    }
    // accounts stays empty when the profile was refused, and a stop by callback or bad row hands
    // nothing over.
    if (accounts && !stopped)
        result.Count = accounts->Deliver(viewCallback);
    // The closing (2, 0) is sent even after a refusal or a stop.
    report(2, 0);
    return result;
}
