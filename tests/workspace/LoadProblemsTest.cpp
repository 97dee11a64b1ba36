// Files that give nothing to convert, or less than they hold, and conversions that cannot
// happen: each says why, in the status bar, in the report and in the message shown.
#include "TestPaths.h"

#include "workspace/LoadReviewTexts.h"
#include "workspace/TConversionReport.h"
#include "workspace/TConversionWorkspace.h"
#include "workspace/TOutputSettings.h"
#include "workspace/TRecordingUserInterface.h"
#include "writers/TQIFTargets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// One problem file: its path under the test data folder, how it is skipped, whether it ends early,
// the rows it gives, the status bar sentence, and the report key and text expected.
struct TProblemFile
{
    const char *File;
    TLoadedFile::TSkip Skipped;
    bool EndsEarly;
    qsizetype Transactions;
    const char *StatusText;
    const char *ReportKey;
    const char *ReportText;
};

// Lets a failure name its case by the file.
void PrintTo(const TProblemFile &file, std::ostream *os) { *os << file.File; }

class LoadProblems : public ::testing::TestWithParam<TProblemFile>
{
};

// Builds the JSON report of the workspace and returns the entry of its first input.
QJsonObject reportedInput(const TConversionWorkspace &workspace)
{
    const QJsonObject report = QJsonDocument::fromJson(TConversionReport(workspace).Json()).object();
    return report[u"inputs"_s].toArray().first().toObject();
}

TEST_P(LoadProblems, AreSaidInOneSentenceAndInTheReport)
{
    const TProblemFile &expected = GetParam();
    TConversionWorkspace workspace;
    // Starts non-empty, so a skipped file must clear the raw view.
    QString rawView = u"previous file"_s;
    workspace.SetRawViewHandler([&rawView](const TStatementLines &lines) { rawView = lines.Text(); });
    workspace.OpenStatementFile(TestDataPath(QString::fromLatin1(expected.File)));

    ASSERT_EQ(workspace.LoadedFiles().size(), 1u);
    const TLoadedFile &file = workspace.LoadedFiles().front();
    EXPECT_EQ(file.Skipped, expected.Skipped);
    EXPECT_EQ(file.EndsEarly, expected.EndsEarly);
    EXPECT_EQ(qsizetype(workspace.Rows().size()), expected.Transactions);
    EXPECT_EQ(LoadProblemsText(workspace.LoadedFiles()), QString::fromUtf8(expected.StatusText));
    // A skipped file leaves nothing in the raw view.
    if (expected.Skipped != TLoadedFile::TSkip::NotSkipped) {
        EXPECT_TRUE(rawView.isEmpty()) << rawView.left(40).toStdString();
    }

    const QJsonObject input = reportedInput(workspace);
    const QJsonValue reported = input[QString::fromLatin1(expected.ReportKey)];
    // A skip is reported as a string and warnings as an array, whose first entry is compared.
    const QString reportedText = reported.isArray() ? reported.toArray().first().toString() : reported.toString();
    EXPECT_EQ(reportedText, QString::fromLatin1(expected.ReportText));
}

using S = TLoadedFile::TSkip;
// A file without problems gives an empty status sentence and no warning text.
INSTANTIATE_TEST_SUITE_P(Statements, LoadProblems,
    ::testing::Values(TProblemFile { "workspace/empty.ofx", S::Empty, false, 0,
                          "empty.ofx is empty: there is nothing to read in it.", "skipped", "empty" },
        TProblemFile { "workspace/picture.ofx", S::Binary, false, 0,
            "picture.ofx is not a statement: it holds binary data, such as a picture or a document.", "skipped",
            "not a statement: binary data" },
        TProblemFile { "workspace/truncated.ofx", S::NotSkipped, true, 2,
            "truncated.ofx ends early after 2 transactions: the rest of the statement is missing from the file.",
            "warnings", "ends early after 2 transactions" },
        TProblemFile { "readers/ofx/statement-without-transactions.ofx", S::NotSkipped, false, 0,
            "statement-without-transactions.ofx holds no transactions.", "warnings", "holds no transactions" },
        TProblemFile { "workspace/checking.ofx", S::NotSkipped, false, 3, "", "warnings", "" }));

// Each problem file adds its sentence in load order, joined by a space, while checking.ofx adds
// none.
TEST(LoadProblems, EverySentenceOfABatchIsSaid)
{
    TConversionWorkspace workspace;
    workspace.OpenStatementFile(TestDataPath(u"workspace/empty.ofx"_s));
    workspace.OpenStatementFile(TestDataPath(u"workspace/checking.ofx"_s));
    workspace.OpenStatementFile(TestDataPath(u"workspace/truncated.ofx"_s));
    EXPECT_EQ(LoadProblemsText(workspace.LoadedFiles()),
        u"empty.ofx is empty: there is nothing to read in it. truncated.ofx ends early after 2 transactions: "
        u"the rest of the statement is missing from the file."_s);
}

TEST(CanConvert, SaysWhyNothingIsWritten)
{
    const TScopedRecordingUserInterface userInterface;
    const QTemporaryDir dir;
    const QString output = dir.filePath(u"out.qif"_s);
    TConversionWorkspace workspace;
    TOutputSettings settings;
    // The target set here writes the date format chosen in the settings.
    settings.Options.Target = TQIFTargets::YNAB;

    workspace.OpenStatementFile(TestDataPath(u"workspace/empty.ofx"_s));
    // Only an empty file is loaded, so the save is refused because there are no transactions.
    EXPECT_FALSE(workspace.SaveQIFFile(output, settings));
    workspace.OpenStatementFile(TestDataPath(u"workspace/checking.ofx"_s));
    workspace.SetAllTicked(false);
    // With every row unticked there is nothing to convert.
    EXPECT_FALSE(workspace.CanConvert(settings));
    workspace.SetAllTicked(true);
    settings.DateFormat = u"banana"_s;
    // A date format without a day, a month and a year stops the save, and no file is written.
    EXPECT_FALSE(workspace.SaveQIFFile(output, settings));
    EXPECT_FALSE(QFileInfo::exists(output));
    // A target with a pattern of its own never writes the chosen one.
    settings.Options.Target = TQIFTargets::Quicken2017PC;
    // This check raises no message, so exactly three messages are recorded.
    EXPECT_TRUE(workspace.CanConvert(settings));

    EXPECT_EQ(userInterface.Recorded().MessageTexts(),
        (QStringList { u"There is nothing to convert: no transactions are loaded."_s,
            u"There is nothing to convert: no row is ticked."_s,
            u"The date format \"banana\" does not name the day, the month and the year (D or DD, M or MM, "
            u"YY or YYYY), as DD/MM/YYYY does. Choose another one in the Dates box (stored as the "
            u"setting DateFormat)."_s }));
}

TEST(CanConvert, AFailedSaveGivesTheSystemsReason)
{
    const TScopedRecordingUserInterface userInterface;
    const QTemporaryDir dir;
    TConversionWorkspace workspace;
    workspace.OpenStatementFile(TestDataPath(u"workspace/checking.ofx"_s));
    // The folder does not exist, so the system refuses to create the file.
    const QString output = dir.filePath(u"no/such/folder/out.qif"_s);
    EXPECT_FALSE(workspace.SaveQIFFile(output, TOutputSettings()));
    const QStringList messages = userInterface.Recorded().MessageTexts();
    ASSERT_EQ(messages.size(), 1);
    // The message names the output with native separators and then gives the system's reason.
    EXPECT_TRUE(messages[0].startsWith(u"Cannot save to "_s + QDir::toNativeSeparators(output) + u": "_s))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(u"No such file or directory"_s)) << messages[0].toStdString();
}

} // namespace
