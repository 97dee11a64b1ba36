// The quiet conversion as users and scripts run it: the real program, a private settings
// folder, real files.
#include "TProgramHome.h"
#include "TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <future>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Makes the parent folders first, so settings and inputs can be stored in a fresh home.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed ASSERT here ends only this helper, not the calling test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Each test gets its own TProgramHome; relative output names given to Run are read back through
// Path, and the settings file lives under the home's config folder.
class QuietConversion : public ::testing::Test
{
protected:
    // Every other member goes through FHome, so an invalid home stops the test at once.
    void SetUp() override { ASSERT_TRUE(FHome.isValid()); }

    QString Path(const QString &relative) const { return FHome.Path(relative); }
    QString SettingsFile() const { return Path(QStringLiteral("config/Halverd/Vantelo.ini")); }

    // Must be called before the Run whose settings it sets.
    void StoreSettings(const QByteArray &ini) { writeFile(SettingsFile(), ini); }

    TProgramRun Run(const QStringList &arguments) const { return FHome.Run(arguments); }

    TProgramHome FHome;
};

// Statement files shared by the tests; runs only read them.
const QString Checking = TestDataPath(QStringLiteral("workspace/checking.ofx"));
const QString Card = TestDataPath(QStringLiteral("workspace/card.qfx"));
// Overlaps checking.ofx by two transactions and holds one transaction twice.
const QString CheckingLater = TestDataPath(QStringLiteral("workspace/checking-later.ofx"));

// Invalid or empty output gives an empty object, so later lookups yield undefined values and the
// checks fail rather than crash.
QJsonObject reportOf(const TProgramRun &run) { return QJsonDocument::fromJson(run.Stdout.toUtf8()).object(); }

TEST_F(QuietConversion, HelpAndVersion)
{
    const TProgramRun help = Run({ QStringLiteral("--help") });
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_TRUE(help.Stdout.contains(QStringLiteral("Usage: vantelo")));
    EXPECT_TRUE(help.Stdout.contains(QStringLiteral("Example")));

    const TProgramRun version = Run({ QStringLiteral("--version") });
    EXPECT_EQ(version.ExitCode, 0);
    EXPECT_EQ(version.Stdout.trimmed(), QStringLiteral("Vantelo (3.0.9.0)"));

    // A lone .qif is a statement to open in the window, never an output to write.
    Run({ QStringLiteral("only.qif") });
    // The run's result is not checked: only that no file of that name was created.
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("only.qif"))));
}

TEST_F(QuietConversion, ConvertsWithStoredSettings)
{
    // The decimals and separator settings together turn -800 into "T-800,000"; the payee line maps
    // any payee starting with LANDLORD to "Rent"; MarkAllCleared=0 writes no cleared line.
    StoreSettings("[main]\n"
                  "FileTarget=MS Money or other\n"
                  "DateFormat=YYYY-MM-DD\n"
                  "DefaultAccountName=Household\n"
                  "MarkAllCleared=0\n"
                  "qifoutputdecimals=3\n"
                  "qifoutputdecimalseparator=1\n"
                  "payeemapping=1\n"
                  "[main_payeemapping]\n"
                  "0=LANDLORD*=Rent\n");

    const TProgramRun run = Run({ Checking, QStringLiteral("out.qif") });
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr.toStdString();
    // Without --report nothing goes to standard output.
    EXPECT_TRUE(run.Stdout.isEmpty());
    const QString qif = QString::fromLatin1(readAll(Path(QStringLiteral("out.qif"))));
    EXPECT_TRUE(qif.startsWith(QStringLiteral("!Type:Bank\r\n"))) << qif.toStdString();
    EXPECT_TRUE(qif.contains(QStringLiteral("D2026-11-20\r\n"))) << qif.toStdString();
    EXPECT_TRUE(qif.contains(QStringLiteral("T-800,000\r\n"))) << qif.toStdString();
    EXPECT_TRUE(qif.contains(QStringLiteral("PRent\r\n"))) << qif.toStdString();
    EXPECT_FALSE(qif.contains(QStringLiteral("\r\nC"))) << qif.toStdString();
    // One "^" record end per transaction of checking.ofx: three.
    EXPECT_EQ(qif.count(QStringLiteral("^\r\n")), 3);

    // Only the first-run mark is added; nothing else is written back.
    const QByteArray after = readAll(SettingsFile());
    EXPECT_TRUE(after.contains("installed="));
    EXPECT_TRUE(after.contains("FileTarget=MS Money or other"));
    // A second run must leave the settings byte for byte as the first left them, and write the
    // same output.
    const TProgramRun again = Run({ Checking, QStringLiteral("again.qif") });
    EXPECT_EQ(again.ExitCode, 0);
    EXPECT_EQ(readAll(SettingsFile()), after);
    EXPECT_EQ(readAll(Path(QStringLiteral("again.qif"))), readAll(Path(QStringLiteral("out.qif"))));
}

TEST_F(QuietConversion, SeveralInputsInArgumentOrderAndBadInputsSkipped)
{
    const QString folder = Path(QStringLiteral("inputs"));
    // A folder whose name looks like a statement.
    QDir().mkpath(folder + QStringLiteral("/folder.ofx"));
    writeFile(folder + QStringLiteral("/empty.qfx"), QByteArray());
    // A fixed, repeatable byte pattern that is no statement in any format.
    QByteArray junk(4096, '\0');
    for (int i = 0; i < junk.size(); ++i)
        junk[i] = char((i * 7919) & 0xFF);
    writeFile(folder + QStringLiteral("/junk.ofx"), junk);
    const QString fifo = folder + QStringLiteral("/pipe.ofx");
    // A FIFO with no writer: opening it for reading would wait for one, so the run finishing shows
    // it was passed over.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    // Every bad input sits between the two good ones; the upper-case .QIF still chooses QIF.
    const TProgramRun run = Run({ Card, folder + QStringLiteral("/missing.ofx"), folder + QStringLiteral("/folder.ofx"),
        folder + QStringLiteral("/empty.qfx"), folder + QStringLiteral("/junk.ofx"), fifo, Checking,
        QStringLiteral("both.QIF") });
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr.toStdString();
    const QString qif = QString::fromLatin1(readAll(Path(QStringLiteral("both.QIF"))));
    // Two card transactions plus three checking ones.
    EXPECT_EQ(qif.count(QStringLiteral("^\r\n")), 5);
    const qsizetype streaming = qif.indexOf(QStringLiteral("STREAMING SERVICE"));
    const qsizetype landlord = qif.indexOf(QStringLiteral("LANDLORD RENT"));
    EXPECT_GE(streaming, 0);
    // The card's payee comes first, as the card was given first.
    EXPECT_GT(landlord, streaming);
}

TEST_F(QuietConversion, ReportDescribesTheBatch)
{
    StoreSettings("[main]\n"
                  "FileTarget=NetSuite\n"
                  "qifoutputdecimalseparator=1\n");
    // "--" lets a file's name start with "--".
    QFile::copy(TestDataPath(QStringLiteral("workspace/ambiguous-dates.qif")), Path(QStringLiteral("--odd.qif")));
    // Everything after "--" is a path, including the missing one, which is reported and skipped
    // rather than ending the run.
    const TProgramRun run = Run({ QStringLiteral("--report"), QStringLiteral("--"), Checking,
        QStringLiteral("missing.ofx"), TestDataPath(QStringLiteral("workspace/checking-later.ofx")),
        QStringLiteral("--odd.qif"), QStringLiteral("out.qif") });
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr.toStdString();
    QJsonParseError error;
    const QJsonObject report = QJsonDocument::fromJson(run.Stdout.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.Stdout.toStdString();

    const QJsonArray inputs = report[QStringLiteral("inputs")].toArray();
    // The missing file keeps its place as the second input.
    ASSERT_EQ(inputs.size(), 4);
    EXPECT_EQ(inputs[0][QStringLiteral("reader")].toString(), QStringLiteral("ofx"));
    EXPECT_EQ(inputs[0][QStringLiteral("transactions")].toInt(), 3);
    EXPECT_EQ(inputs[1][QStringLiteral("path")].toString(), QStringLiteral("missing.ofx"));
    EXPECT_EQ(inputs[1][QStringLiteral("skipped")].toString(), QStringLiteral("no such file"));
    EXPECT_FALSE(inputs[1].toObject().contains(QStringLiteral("transactions")));
    EXPECT_EQ(inputs[3][QStringLiteral("path")].toString(), QStringLiteral("--odd.qif"));
    EXPECT_EQ(inputs[3][QStringLiteral("reader")].toString(), QStringLiteral("qif"));

    const QJsonObject output = report[QStringLiteral("output")].toObject();
    EXPECT_EQ(output[QStringLiteral("path")].toString(), Path(QStringLiteral("out.qif")));
    EXPECT_TRUE(output[QStringLiteral("written")].toBool());
    EXPECT_EQ(output[QStringLiteral("target")].toString(), QStringLiteral("NetSuite"));
    EXPECT_EQ(output[QStringLiteral("charset")].toString(), QStringLiteral("CP1252"));
    // checking.ofx gives 3 and checking-later.ofx 4, with the overlap kept, making 7 for CHECKING;
    // the QIF account gives the other 2.
    EXPECT_EQ(output[QStringLiteral("records")].toInt(), 9);
    const QJsonArray accounts = output[QStringLiteral("accounts")].toArray();
    ASSERT_EQ(accounts.size(), 2);
    EXPECT_EQ(accounts[0][QStringLiteral("account")].toString(), QStringLiteral("CHECKING"));
    EXPECT_EQ(accounts[0][QStringLiteral("records")].toInt(), 7);
    // The overlap counts twice: 2 × (2150 − 800) − 42.17 − 2 × 12.5 = 2632.83.
    EXPECT_DOUBLE_EQ(accounts[0][QStringLiteral("total")].toDouble(), -42.17 + 2150 - 800 + 2150 - 800 - 12.5 - 12.5);
    EXPECT_DOUBLE_EQ(accounts[1][QStringLiteral("total")].toDouble(), -30);
    EXPECT_TRUE(output[QStringLiteral("readBack")][QStringLiteral("checked")].toBool());

    const QJsonObject dates = report[QStringLiteral("dateOrder")].toObject();
    // The C locale of the run puts the day first.
    EXPECT_EQ(dates[QStringLiteral("reason")].toString(), QStringLiteral("regional"));
    EXPECT_EQ(dates[QStringLiteral("order")].toString(), QStringLiteral("d/m/y"));

    const QJsonArray repeated = report[QStringLiteral("repeatedIds")].toArray();
    // Three ids occur more than once in the batch; the first of them occurs in rows 2 and 4.
    ASSERT_EQ(repeated.size(), 3);
    EXPECT_EQ(repeated[0][QStringLiteral("id")].toString(), QStringLiteral("2026111501"));
    EXPECT_EQ(repeated[0][QStringLiteral("rows")].toArray(), (QJsonArray { 2, 4 }));
}

TEST_F(QuietConversion, OutputExtensionChoosesTheFormat)
{
    // Each institution line is tab-separated as account, BID, ORG and FID, as the FI block below
    // shows; the first line matches the checking account, and the second has a field that is not a
    // number.
    StoreSettings("[main]\n"
                  "OFXVersion=2.2\n"
                  "OFXInstitutions=2\n"
                  "[main_OFXInstitutions]\n"
                  "0=4417001234\t3000\tBig Bank\t1234\n"
                  "1=9999\tnot a number\tOther\t1\n");
    // Two inputs into one QFX, chosen by the upper-case extension.
    const TProgramRun qfx = Run({ QStringLiteral("--report"), Checking, Card, QStringLiteral("out.QFX") });
    ASSERT_EQ(qfx.ExitCode, 0) << qfx.Stderr.toStdString();
    const QString file = QString::fromLatin1(readAll(Path(QStringLiteral("out.QFX"))));
    // Web Connect files are 1.0.2 whatever the OFX version chosen.
    EXPECT_TRUE(file.startsWith(QStringLiteral("OFXHEADER:100\r\n"))) << file.toStdString();
    EXPECT_TRUE(file.contains(QStringLiteral("<FI>\r\n<ORG>Big Bank\r\n<FID>1234\r\n</FI>\r\n<INTU.BID>3000\r\n")));
    const QJsonObject output
        = QJsonDocument::fromJson(qfx.Stdout.toUtf8()).object()[QStringLiteral("output")].toObject();
    EXPECT_EQ(output[QStringLiteral("format")].toString(), QStringLiteral("QFX"));
    EXPECT_EQ(output[QStringLiteral("version")].toString(), QStringLiteral("1.0.2"));
    // A QFX output has no target in its report.
    EXPECT_FALSE(output.contains(QStringLiteral("target")));
    // Three checking plus two card transactions.
    EXPECT_EQ(output[QStringLiteral("records")].toInt(), 5);
    EXPECT_TRUE(output[QStringLiteral("readBack")][QStringLiteral("checked")].toBool());
    EXPECT_TRUE(output[QStringLiteral("missingInstitutionFields")].toArray().isEmpty());

    // Without a report, the same stored version 2.2 gives an XML file for a plain .ofx.
    const TProgramRun ofx = Run({ Checking, QStringLiteral("out.ofx") });
    ASSERT_EQ(ofx.ExitCode, 0) << ofx.Stderr.toStdString();
    EXPECT_TRUE(readAll(Path(QStringLiteral("out.ofx"))).startsWith("<?xml version=\"1.0\""));
}

TEST_F(QuietConversion, AnExistingStatementNamedLastIsNeverOverwritten)
{
    const QString statement = Path(QStringLiteral("statement.ofx"));
    QFile::copy(Checking, statement);
    const QByteArray before = readAll(statement);
    // Two statements for the window, which has no display here.
    const TProgramRun run = Run({ Card, statement });
    // Failing is expected; what matters is that the statement's bytes are untouched.
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_EQ(readAll(statement), before);
}

// The C locale of the run puts the day first; "01/17/95" reads month-first only.
TEST_F(QuietConversion, ReportNamesTheDateThatSettledTwoDigitYears)
{
    // The report names the date that decided the order and the row it was read from.
    const TProgramRun run = Run({ QStringLiteral("--report"),
        TestDataPath(QStringLiteral("workspace/month-first-two-digit-years.qif")), QStringLiteral("out.qif") });
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr.toStdString();
    const QJsonObject dates
        = QJsonDocument::fromJson(run.Stdout.toUtf8()).object()[QStringLiteral("dateOrder")].toObject();
    EXPECT_EQ(dates[QStringLiteral("reason")].toString(), QStringLiteral("settled"));
    EXPECT_EQ(dates[QStringLiteral("order")].toString(), QStringLiteral("m/d/y"));
    EXPECT_EQ(dates[QStringLiteral("date")].toString(), QStringLiteral("01/17/95"));
    EXPECT_EQ(dates[QStringLiteral("row")].toInt(), 9);
    // The written QIF date follows the settled month-first order.
    EXPECT_TRUE(readAll(Path(QStringLiteral("out.qif"))).contains("\r\nD01/03'1995\r\n"));
}

TEST_F(QuietConversion, AStoredDatePatternThatWritesNoDateFailsNamingTheSetting)
{
    // A date pattern that produces no date text.
    StoreSettings("[main]\n"
                  "FileTarget=YNAB\n"
                  "DateFormat=banana\n");
    const TProgramRun run = Run({ Checking, QStringLiteral("out.qif") });
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Stderr.contains(QStringLiteral("\"banana\""))) << run.Stderr.toStdString();
    EXPECT_TRUE(run.Stderr.contains(QStringLiteral("setting DateFormat"))) << run.Stderr.toStdString();
    // The failure comes before any output is created.
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("out.qif"))));
}

TEST_F(QuietConversion, ReportWithoutAnOutputOrWithAnUnwritableOne)
{
    const TProgramRun nothing = Run({ QStringLiteral("--report"), Checking });
    // Not a conversion at all: the window's command line, which has no display here.
    EXPECT_NE(nothing.ExitCode, 0);

    // With --report, a lone .qif ends with status 0 and a report whose output and dateOrder are
    // null.
    const TProgramRun lone = Run({ QStringLiteral("--report"), QStringLiteral("only.qif") });
    EXPECT_EQ(lone.ExitCode, 0);
    const QJsonObject report = QJsonDocument::fromJson(lone.Stdout.toUtf8()).object();
    EXPECT_TRUE(report[QStringLiteral("output")].isNull()) << lone.Stdout.toStdString();
    EXPECT_TRUE(report[QStringLiteral("dateOrder")].isNull());

    // The folder no/such does not exist, so saving fails.
    const TProgramRun failed = Run({ QStringLiteral("--report"), Checking, Path(QStringLiteral("no/such/out.qif")) });
    EXPECT_EQ(failed.ExitCode, 1);
    const QJsonObject output
        = QJsonDocument::fromJson(failed.Stdout.toUtf8()).object()[QStringLiteral("output")].toObject();
    EXPECT_FALSE(output[QStringLiteral("written")].toBool());
    // No read-back is reported for a file that was not written.
    EXPECT_FALSE(output.contains(QStringLiteral("readBack")));
}

TEST_F(QuietConversion, ProfileBeforeOutputLeavesNothingToWrite)
{
    // A mapping profile named bank in the settings folder; given with no statement before the
    // output, it leaves nothing to convert.
    writeFile(Path(QStringLiteral("config/Halverd/CSV Mappings/bank.csvmap")), "x");
    const TProgramRun run = Run({ QStringLiteral("bank"), QStringLiteral("out.qif") });
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("out.qif"))));
}

TEST_F(QuietConversion, UnwritableOutputFailsAndKeepsTheOldFile)
{
    writeFile(Path(QStringLiteral("old.qif")), "previous contents");
    QDir().mkpath(Path(QStringLiteral("adir.qif")));
    writeFile(Path(QStringLiteral("plainfile")), "not a folder");
    // Three paths no file can be saved at: missing folders, which are not created, an existing
    // folder, and a path below a plain file.
    const QString targets[] = { Path(QStringLiteral("missing/folder/out.qif")), Path(QStringLiteral("adir.qif")),
        Path(QStringLiteral("plainfile/out.qif")) };
    for (const QString &target : targets) {
        const TProgramRun run = Run({ Checking, target });
        EXPECT_EQ(run.ExitCode, 1) << target.toStdString();
        EXPECT_TRUE(run.Stderr.contains(QStringLiteral("Cannot save to "))) << run.Stderr.toStdString();
    }
    // The folder named like the output is not replaced.
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("adir.qif"))).isDir());

    if (geteuid() != 0) {
        // Root writes anywhere: the read-only case means something only for other users.
        QDir().mkpath(Path(QStringLiteral("locked")));
        writeFile(Path(QStringLiteral("locked/out.qif")), "previous contents");
        // 0500 removes write permission from the folder, so nothing can be created, renamed or
        // removed in it; the old file's own permissions are unchanged.
        ASSERT_EQ(chmod(QFile::encodeName(Path(QStringLiteral("locked"))).constData(), 0500), 0);
        const TProgramRun run = Run({ Checking, Path(QStringLiteral("locked/out.qif")) });
        // Write permission comes back before any check, so a failed expectation still leaves a
        // folder the home can delete.
        chmod(QFile::encodeName(Path(QStringLiteral("locked"))).constData(), 0700);
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_EQ(readAll(Path(QStringLiteral("locked/out.qif"))), QByteArray("previous contents"));
    }
}

class QuietConversionMemory : public QuietConversion
{
protected:
    // The store of converted transactions, in the program's data folder under config.
    QString MemoryFile() const { return Path(QStringLiteral("config/Halverd/Vantelo/conversions.sqlite")); }
};

TEST_F(QuietConversionMemory, NewOnlyLeavesOutWhatWasConvertedBeforeAndTheReportCountsIt)
{
    // The first run creates the memory and records checking.ofx's three transactions.
    ASSERT_EQ(Run({ Checking, QStringLiteral("first.qif") }).ExitCode, 0);
    ASSERT_TRUE(QFileInfo::exists(MemoryFile()));

    const TProgramRun counted = Run({ QStringLiteral("--report"), Card, CheckingLater, QStringLiteral("all.qif") });
    ASSERT_EQ(counted.ExitCode, 0) << counted.Stderr.toStdString();
    const QJsonArray inputs = reportOf(counted)[QStringLiteral("inputs")].toArray();
    ASSERT_EQ(inputs.size(), 2);
    EXPECT_EQ(inputs[0][QStringLiteral("convertedBefore")].toInt(), 0);
    // The two transactions checking-later.ofx shares with checking.ofx.
    EXPECT_EQ(inputs[1][QStringLiteral("convertedBefore")].toInt(), 2);
    // Without --new-only the output is what it would be without a memory.
    EXPECT_EQ(QString::fromLatin1(readAll(Path(QStringLiteral("all.qif")))).count(QStringLiteral("^\r\n")), 6);

    // all.qif wrote everything: now every transaction of both statements was converted before.
    const TProgramRun newOnly
        = Run({ QStringLiteral("--new-only"), Checking, QStringLiteral("--"), QStringLiteral("new.qif") });
    // Nothing new: nothing is written, and the exit status says so.
    EXPECT_EQ(newOnly.ExitCode, 1);
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("new.qif"))));

    // With --report, the same kind of run shows zero records in its report.
    const TProgramRun fresh = Run(
        { QStringLiteral("--report"), QStringLiteral("--new-only"), Card, CheckingLater, QStringLiteral("fresh.qif") });
    EXPECT_EQ(reportOf(fresh)[QStringLiteral("output")][QStringLiteral("records")].toInt(), 0)
        << fresh.Stdout.toStdString();
}

TEST_F(QuietConversionMemory, TheOutputIsTheSameWithAndWithoutAMemory)
{
    // The first run starts without a memory; the second has the one the first created.
    ASSERT_EQ(Run({ Checking, QStringLiteral("without.qif") }).ExitCode, 0);
    ASSERT_EQ(Run({ Checking, QStringLiteral("with.qif") }).ExitCode, 0);
    EXPECT_EQ(readAll(Path(QStringLiteral("with.qif"))), readAll(Path(QStringLiteral("without.qif"))));
}

TEST_F(QuietConversionMemory, TwoConversionsAtOnceAreBothRemembered)
{
    ASSERT_EQ(Run({ Card, QStringLiteral("card.qif") }).ExitCode, 0);
    // Both runs start together and write to the same memory.
    auto first = std::async(std::launch::async, [this] { return Run({ Checking, QStringLiteral("a.qif") }); });
    auto second = std::async(std::launch::async, [this] { return Run({ CheckingLater, QStringLiteral("b.qif") }); });
    const TProgramRun a = first.get();
    const TProgramRun b = second.get();
    EXPECT_EQ(a.ExitCode, 0) << a.Stderr.toStdString();
    EXPECT_EQ(b.ExitCode, 0) << b.Stderr.toStdString();
    // Empty stderr shows neither run reported trouble remembering its transactions.
    EXPECT_TRUE(a.Stderr.isEmpty() && b.Stderr.isEmpty()) << a.Stderr.toStdString() << b.Stderr.toStdString();

    const TProgramRun report
        = Run({ QStringLiteral("--report"), Checking, CheckingLater, Card, QStringLiteral("report.qif") });
    const QJsonArray inputs = reportOf(report)[QStringLiteral("inputs")].toArray();
    ASSERT_EQ(inputs.size(), 3) << report.Stdout.toStdString();
    // Each count is the whole input, 3, 4 and 2, so both concurrent runs and the card run were all
    // remembered.
    EXPECT_EQ(inputs[0][QStringLiteral("convertedBefore")].toInt(), 3);
    EXPECT_EQ(inputs[1][QStringLiteral("convertedBefore")].toInt(), 4);
    EXPECT_EQ(inputs[2][QStringLiteral("convertedBefore")].toInt(), 2);
}

TEST_F(QuietConversionMemory, ADamagedMemoryIsSetAsideAndTheConversionGoesOn)
{
    // Bytes that are no database, where the memory should be.
    writeFile(MemoryFile(), QByteArray(4096, 'x'));
    const TProgramRun run = Run({ Checking, QStringLiteral("out.qif") });
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_TRUE(run.Stderr.contains(QStringLiteral("It was kept as ") + MemoryFile() + QStringLiteral(".damaged-")))
        << run.Stderr.toStdString();
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("out.qif"))));
    const TProgramRun report = Run({ QStringLiteral("--report"), Checking, QStringLiteral("report.qif") });
    // A new memory was started and now holds checking.ofx's three transactions.
    EXPECT_EQ(reportOf(report)[QStringLiteral("inputs")][0][QStringLiteral("convertedBefore")].toInt(), 3);
}

TEST_F(QuietConversionMemory, AnUnwritableDataFolderOnlyCostsTheMemory)
{
    // A file where the data folder should be: nobody, root included, can create it.
    writeFile(Path(QStringLiteral("config/Halverd/Vantelo")), "not a folder");
    const TProgramRun run = Run({ Checking, QStringLiteral("out.qif") });
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_TRUE(run.Stderr.contains(QStringLiteral("The converted transactions could not be remembered")))
        << run.Stderr.toStdString();
    // Without a memory the second run still writes the same output.
    const TProgramRun again = Run({ Checking, QStringLiteral("again.qif") });
    EXPECT_EQ(readAll(Path(QStringLiteral("again.qif"))), readAll(Path(QStringLiteral("out.qif"))));
}

TEST_F(QuietConversion, ReportGivesEachAccountsBalances)
{
    // Card first, so the checking account is the second balance.
    const TProgramRun run = Run({ QStringLiteral("--report"), Card, Checking, QStringLiteral("report.qif") });
    const QJsonArray balances = reportOf(run)[QStringLiteral("balances")].toArray();
    ASSERT_EQ(balances.size(), 2) << run.Stdout.toStdString();
    const QJsonObject checking = balances[1].toObject();
    EXPECT_EQ(checking[QStringLiteral("account")].toString(), QStringLiteral("CHECKING 4417001234"));
    // The closing balance is the LEDGERBAL stated in checking.ofx.
    EXPECT_EQ(checking[QStringLiteral("closing")].toDouble(), 1307.83);
    EXPECT_EQ(checking[QStringLiteral("asOf")].toString(), QStringLiteral("2026-11-30"));
    // With no running balance checked, agreement and the first break stay null.
    EXPECT_FALSE(checking[QStringLiteral("runningChecked")].toBool());
    EXPECT_TRUE(checking[QStringLiteral("agrees")].isNull());
    EXPECT_TRUE(checking[QStringLiteral("firstBreak")].isNull());
}

} // namespace
