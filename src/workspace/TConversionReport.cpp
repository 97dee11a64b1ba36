/*
 * Builds the JSON summary a quiet conversion prints. The constructor counts, per loaded file, the
 * transactions the conversion memory already holds; SetOutput stores the output's path, format and
 * pointers to its settings, read-back result and notes; Json assembles inputs, output, date order,
 * repeated IDs and balances from the workspace each time it is called. Each helper in the
 * anonymous namespace turns one part of the workspace or of the read-back into a JSON value.
 * Because SetOutput keeps pointers, what it receives must outlive every later Json call.
 */
#include "workspace/TConversionReport.h"

#include "workspace/TAccountBalances.h"
#include "workspace/TConversionWorkspace.h"
#include "workspace/TOutputSettings.h"
#include "workspace/TReadBackResult.h"
#include "writers/TOFXFileWriter.h"
#include "writers/TQIFAmountUnits.h"
#include "writers/TQIFFileEncoding.h"
#include "writers/TQIFTargets.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The units pass through their text at the given number of decimals, so the JSON number is the
// value that text shows.
QJsonValue amount(qint64 units, int decimals) { return TQIFAmountUnits::Text(units, decimals).toDouble(); }

// NoProfile and Refused carry their own text in Problem, which the CSV loading fills in;
// NotSkipped gives an empty string, though inputs calls this only for skipped files.
QString skipReason(const TLoadedFile &file)
{
    using S = TLoadedFile::TSkip;
    switch (file.Skipped) {
    case S::Missing:
        return QStringLiteral("no such file");
    case S::NotStatement:
        return QStringLiteral("not a statement: the name does not end in .ofx, .qfx, .qbo, .qif, .csv, .tsv or .txt");
    case S::Unreadable:
        return QStringLiteral("cannot be read");
    case S::Empty:
        return QStringLiteral("empty");
    case S::Binary:
        return QStringLiteral("not a statement: binary data");
    case S::NoProfile:
    case S::Refused:
        return file.Problem;
    case S::NotSkipped:
        break;
    }
    return {};
}

// One object per row the CSV reader set aside: its line number, its text and the reason.
QJsonArray rejectedRows(const std::vector<TCsvRejectedRow> &rows)
{
    QJsonArray list;
    for (const TCsvRejectedRow &row : rows)
        list.append(QJsonObject { { QStringLiteral("row"), row.Line }, { QStringLiteral("text"), row.Text },
            { QStringLiteral("reason"), row.Reason } });
    return list;
}

// The reader's name in lower case; None gives an empty string.
QString readerName(TStatementReader reader)
{
    switch (reader) {
    case TStatementReader::Ofx:
        return QStringLiteral("ofx");
    case TStatementReader::Qif:
        return QStringLiteral("qif");
    case TStatementReader::Csv:
        return QStringLiteral("csv");
    case TStatementReader::None:
        break;
    }
    return {};
}

// EndsEarly is checked first, so an OFX file that ends early with no transactions reports "ends
// early after 0 transactions", not "holds no transactions".
QJsonArray warnings(const TLoadedFile &file)
{
    QJsonArray list;
    if (file.EndsEarly)
        list.append(QStringLiteral("ends early after %1 transactions").arg(file.Count));
    else if (file.Count == 0)
        list.append(QStringLiteral("holds no transactions"));
    return list;
}

// `convertedBefore` runs in step with `files`: the constructor builds it from the same
// LoadedFiles, one count per file, so index i of both describes the same file.
QJsonArray inputs(const std::vector<TLoadedFile> &files, const std::vector<qsizetype> &convertedBefore)
{
    QJsonArray list;
    for (size_t i = 0; i < files.size(); ++i) {
        const TLoadedFile &file = files[i];
        QJsonObject input { { QStringLiteral("path"), file.Path } };
        if (file.Skipped != TLoadedFile::TSkip::NotSkipped) {
            input.insert(QStringLiteral("skipped"), skipReason(file));
        } else {
            input.insert(QStringLiteral("reader"), readerName(file.Reader));
            input.insert(QStringLiteral("transactions"), double(file.Count));
            input.insert(QStringLiteral("convertedBefore"), double(convertedBefore[i]));
            if (const QJsonArray found = warnings(file); !found.isEmpty())
                input.insert(QStringLiteral("warnings"), found);
        }
        // Profile and rejected rows appear only for CSV files that were read; a skipped CSV file
        // shows only its skip reason.
        if (file.Reader == TStatementReader::Csv && file.Skipped == TLoadedFile::TSkip::NotSkipped) {
            input.insert(QStringLiteral("profile"), file.Profile);
            input.insert(QStringLiteral("rejectedRows"), rejectedRows(file.Rejected));
        }
        list.append(input);
    }
    return list;
}

QJsonObject accountTotals(const TQIFAccountTotals &totals, int decimals)
{
    QJsonObject result { { QStringLiteral("account"), totals.Account },
        { QStringLiteral("records"), double(totals.Records) },
        { QStringLiteral("total"), amount(totals.Amount, decimals) },
        { QStringLiteral("splitTotal"), amount(totals.SplitAmount, decimals) } };
    // wrongDates appears only when some record's date was wrong, so the usual object stays short.
    if (totals.WrongDates != 0)
        result.insert(QStringLiteral("wrongDates"), double(totals.WrongDates));
    return result;
}

QJsonObject readBackResult(const TReadBackResult &readBack)
{
    QJsonArray differences;
    // DifferingAccounts gives indexes shared by Written and Read; each differing account is listed
    // with both sets of totals side by side.
    for (const size_t index : readBack.DifferingAccounts()) {
        differences.append(QJsonObject { { QStringLiteral("account"), readBack.Written[index].Account },
            { QStringLiteral("written"), accountTotals(readBack.Written[index], readBack.Decimals) },
            { QStringLiteral("read"), accountTotals(readBack.Read[index], readBack.Decimals) } });
    }
    return { { QStringLiteral("checked"), readBack.Passed() }, { QStringLiteral("fileRead"), readBack.FileRead },
        { QStringLiteral("differences"), differences } };
}

// What the output's format adds: the QIF target and character set, or the OFX version and
// what the file lacks.
void addFormatDetails(
    QJsonObject &result, const TOutputSettings &settings, TOutputFormat format, const TOFXWriteNotes *notes)
{
    // For QIF output: the target's display text, the chosen encoding, and the charset
    // TQIFFileEncoding derives from target and encoding together.
    if (!TOutputFormats::IsOfxFamily(format)) {
        const TQIFOutputOptions &options = settings.Options;
        result.insert(QStringLiteral("target"), TQIFTargets::Info(options.Target).DisplayText);
        result.insert(QStringLiteral("encoding"), options.Encoding);
        result.insert(QStringLiteral("charset"),
            QString::fromLatin1(TQIFFileEncoding(options.Target, options.Encoding).Charset()));
        return;
    }
    // Only OFX with the Xml220 setting is reported as 2.2; QFX and QBO report 1.0.2 whatever the
    // setting.
    const bool xml = format == TOutputFormat::Ofx && settings.OfxVersion == TOFXVersion::Xml220;
    result.insert(QStringLiteral("version"), xml ? QStringLiteral("2.2") : QStringLiteral("1.0.2"));
    // Without notes an OFX output reports its version and nothing of what the file lacks.
    if (!notes)
        return;
    result.insert(QStringLiteral("accountsWithoutBalance"), QJsonArray::fromStringList(notes->AccountsWithoutBalance));
    result.insert(
        QStringLiteral("missingInstitutionFields"), QJsonArray::fromStringList(notes->MissingInstitutionFields));
}

QJsonValue output(const QString &path, const TOutputSettings *settings, TOutputFormat format,
    const TReadBackResult *readBack, const TOFXWriteNotes *notes)
{
    // Null when the command line named no output or SetOutput was never called.
    if (path.isEmpty() || !settings)
        return QJsonValue::Null;
    // "written" is true exactly when a read-back result exists, since readBack is null when
    // nothing was written.
    QJsonObject result { { QStringLiteral("path"), path }, { QStringLiteral("written"), readBack != nullptr },
        { QStringLiteral("format"), TOutputFormats::Name(format) } };
    addFormatDetails(result, *settings, format, notes);
    if (!readBack)
        return result;
    // records adds up the written records of every account; the per-account totals follow in the
    // order of Written.
    qint64 records = 0;
    QJsonArray accounts;
    for (const TQIFAccountTotals &account : readBack->Written) {
        records += account.Records;
        accounts.append(accountTotals(account, readBack->Decimals));
    }
    result.insert(QStringLiteral("records"), double(records));
    result.insert(QStringLiteral("accounts"), accounts);
    result.insert(QStringLiteral("readBack"), readBackResult(*readBack));
    return result;
}

QJsonObject dateOrder(const TDateOrderEvidence &evidence)
{
    using R = TDateOrderEvidence::TReason;
    static const QHash<R, QString> reasons { { R::NoDatesRead, QStringLiteral("fixed") },
        { R::Settled, QStringLiteral("settled") }, { R::Unambiguous, QStringLiteral("unambiguous") },
        { R::Regional, QStringLiteral("regional") }, { R::Kept, QStringLiteral("kept") } };
    // A reason missing from the table gives an empty string; an empty order is shown as y/m/d.
    QJsonObject result { { QStringLiteral("reason"), reasons.value(evidence.Reason) },
        { QStringLiteral("order"), evidence.Order.isEmpty() ? QStringLiteral("y/m/d") : evidence.Order } };
    // Only a settled order names the date text and row that settled it.
    if (evidence.Reason == R::Settled) {
        result.insert(QStringLiteral("date"), evidence.DateText);
        result.insert(QStringLiteral("row"), evidence.Row);
    }
    return result;
}

QJsonArray repeatedIds(const TConversionWorkspace &workspace)
{
    QJsonArray list;
    for (const TRepeatedReferences::TGroup &group : workspace.RepeatedReferences().Groups(workspace.Transactions())) {
        QJsonArray rows;
        // Positions start at zero and rows at one, as in the grid: position 0 is reported as row
        // 1.
        for (const qsizetype position : group.Positions)
            rows.append(double(position + 1));
        list.append(QJsonObject { { QStringLiteral("account"), group.Account },
            { QStringLiteral("id"), group.Reference }, { QStringLiteral("rows"), rows } });
    }
    return list;
}

// `date` chooses which part of the balance is returned: the as-of date as text, or the amount; a
// missing balance gives null for both.
QJsonValue orNull(const std::optional<TParsedAccount::TBalance> &balance, bool date)
{
    if (!balance)
        return QJsonValue::Null;
    return date ? QJsonValue(TAccountBalances::DateText(balance->AsOf)) : QJsonValue(balance->Amount);
}

QJsonArray balances(const std::vector<TParsedTransaction *> &transactions)
{
    QJsonArray list;
    const TAccountBalances accountBalances(transactions);
    for (const TAccountBalances::TAccount &account : accountBalances.Accounts()) {
        const TRunningBalanceCheck::TResult &running = account.Running;
        QJsonValue firstBreak = QJsonValue::Null;
        // firstBreak is set only when the running balance was checked and disagreed; the
        // difference is divided by 10000, so a stored 25000 is reported as 2.5. agrees stays null
        // when nothing was checked.
        if (running.Checked && !running.Agrees)
            firstBreak = QJsonObject { { QStringLiteral("row"), running.BreakRow },
                { QStringLiteral("difference"), double(running.Difference) / 10000.0 } };
        list.append(QJsonObject { { QStringLiteral("account"), account.Account },
            { QStringLiteral("closing"), orNull(account.Closing, false) },
            { QStringLiteral("asOf"), orNull(account.Closing, true) },
            { QStringLiteral("available"), orNull(account.Available, false) },
            { QStringLiteral("runningChecked"), running.Checked },
            { QStringLiteral("agrees"), running.Checked ? QJsonValue(running.Agrees) : QJsonValue() },
            { QStringLiteral("firstBreak"), firstBreak } });
    }
    return list;
}

} // namespace

TConversionReport::TConversionReport(const TConversionWorkspace &workspace)
    : FWorkspace(workspace)
{
    // ConvertedBefore is asked here, at construction, so each file's count reflects the memory
    // before this run's output is written and recorded.
    const TConvertedBefore &convertedBefore = workspace.ConvertedBefore();
    for (const TLoadedFile &file : workspace.LoadedFiles())
        FConvertedBefore.push_back(convertedBefore.CountIn(file.First, file.Count));
}

void TConversionReport::SetOutput(const QString &path, const TOutputSettings &settings, TOutputFormat format,
    const TReadBackResult *readBack, const TOFXWriteNotes *notes)
{
    // Only pointers are kept: settings, readBack and notes must stay alive until Json is called.
    FOutputPath = path;
    FSettings = &settings;
    FFormat = format;
    FReadBack = readBack;
    FNotes = notes;
}

QByteArray TConversionReport::Json() const
{
    // dateOrder is null when no transaction was loaded; every part is worked out afresh at each
    // call.
    const QJsonObject report { { QStringLiteral("inputs"), inputs(FWorkspace.LoadedFiles(), FConvertedBefore) },
        { QStringLiteral("output"), output(FOutputPath, FSettings, FFormat, FReadBack, FNotes) },
        { QStringLiteral("dateOrder"),
            FWorkspace.Transactions().empty() ? QJsonValue(QJsonValue::Null)
                                              : QJsonValue(dateOrder(FWorkspace.DateOrder())) },
        { QStringLiteral("repeatedIds"), repeatedIds(FWorkspace) },
        { QStringLiteral("balances"), balances(FWorkspace.Transactions()) } };
    return QJsonDocument(report).toJson(QJsonDocument::Indented);
}
