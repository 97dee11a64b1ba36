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

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class QuietConversion : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(FHome.isValid()); }

    QString Path(const QString &relative) const { return FHome.Path(relative); }
    QString SettingsFile() const { return Path(QStringLiteral("config/Halverd/Vantelo.ini")); }

    void StoreSettings(const QByteArray &ini) { writeFile(SettingsFile(), ini); }

    TProgramRun Run(const QStringList &arguments) const { return FHome.Run(arguments); }

    TProgramHome FHome;
};

const QString Checking = TestDataPath(QStringLiteral("workspace/checking.ofx"));
const QString Card = TestDataPath(QStringLiteral("workspace/card.qfx"));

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
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("only.qif"))));
}

TEST_F(QuietConversion, ConvertsWithStoredSettings)
{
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
    EXPECT_TRUE(run.Stdout.isEmpty());
    const QString qif = QString::fromLatin1(readAll(Path(QStringLiteral("out.qif"))));
    EXPECT_TRUE(qif.startsWith(QStringLiteral("!Type:Bank\r\n"))) << qif.toStdString();
    EXPECT_TRUE(qif.contains(QStringLiteral("D2026-11-20\r\n"))) << qif.toStdString();
    EXPECT_TRUE(qif.contains(QStringLiteral("T-800,000\r\n"))) << qif.toStdString();
    EXPECT_TRUE(qif.contains(QStringLiteral("PRent\r\n"))) << qif.toStdString();
    EXPECT_FALSE(qif.contains(QStringLiteral("\r\nC"))) << qif.toStdString();
    EXPECT_EQ(qif.count(QStringLiteral("^\r\n")), 3);

    // Only the first-run mark is added; nothing else is written back.
    const QByteArray after = readAll(SettingsFile());
    EXPECT_TRUE(after.contains("installed="));
    EXPECT_TRUE(after.contains("FileTarget=MS Money or other"));
    const TProgramRun again = Run({ Checking, QStringLiteral("again.qif") });
    EXPECT_EQ(again.ExitCode, 0);
    EXPECT_EQ(readAll(SettingsFile()), after);
    EXPECT_EQ(readAll(Path(QStringLiteral("again.qif"))), readAll(Path(QStringLiteral("out.qif"))));
}

TEST_F(QuietConversion, SeveralInputsInArgumentOrderAndBadInputsSkipped)
{
    const QString folder = Path(QStringLiteral("inputs"));
    QDir().mkpath(folder + QStringLiteral("/folder.ofx"));
    writeFile(folder + QStringLiteral("/empty.qfx"), QByteArray());
    QByteArray junk(4096, '\0');
    for (int i = 0; i < junk.size(); ++i)
        junk[i] = char((i * 7919) & 0xFF);
    writeFile(folder + QStringLiteral("/junk.ofx"), junk);
    const QString fifo = folder + QStringLiteral("/pipe.ofx");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    const TProgramRun run = Run({ Card, folder + QStringLiteral("/missing.ofx"), folder + QStringLiteral("/folder.ofx"),
        folder + QStringLiteral("/empty.qfx"), folder + QStringLiteral("/junk.ofx"), fifo, Checking,
        QStringLiteral("both.QIF") });
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr.toStdString();
    const QString qif = QString::fromLatin1(readAll(Path(QStringLiteral("both.QIF"))));
    EXPECT_EQ(qif.count(QStringLiteral("^\r\n")), 5);
    const qsizetype streaming = qif.indexOf(QStringLiteral("STREAMING SERVICE"));
    const qsizetype landlord = qif.indexOf(QStringLiteral("LANDLORD RENT"));
    EXPECT_GE(streaming, 0);
    EXPECT_GT(landlord, streaming);
}

TEST_F(QuietConversion, ReportDescribesTheBatch)
{
    StoreSettings("[main]\n"
                  "FileTarget=NetSuite\n"
                  "qifoutputdecimalseparator=1\n");
    // "--" lets a file's name start with "--".
    QFile::copy(TestDataPath(QStringLiteral("workspace/ambiguous-dates.qif")), Path(QStringLiteral("--odd.qif")));
    const TProgramRun run = Run({ QStringLiteral("--report"), QStringLiteral("--"), Checking,
        QStringLiteral("missing.ofx"), TestDataPath(QStringLiteral("workspace/checking-later.ofx")),
        QStringLiteral("--odd.qif"), QStringLiteral("out.qif") });
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr.toStdString();
    QJsonParseError error;
    const QJsonObject report = QJsonDocument::fromJson(run.Stdout.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.Stdout.toStdString();

    const QJsonArray inputs = report[QStringLiteral("inputs")].toArray();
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
    EXPECT_EQ(output[QStringLiteral("records")].toInt(), 9);
    const QJsonArray accounts = output[QStringLiteral("accounts")].toArray();
    ASSERT_EQ(accounts.size(), 2);
    EXPECT_EQ(accounts[0][QStringLiteral("account")].toString(), QStringLiteral("CHECKING"));
    EXPECT_EQ(accounts[0][QStringLiteral("records")].toInt(), 7);
    EXPECT_DOUBLE_EQ(accounts[0][QStringLiteral("total")].toDouble(), -42.17 + 2150 - 800 + 2150 - 800 - 12.5 - 12.5);
    EXPECT_DOUBLE_EQ(accounts[1][QStringLiteral("total")].toDouble(), -30);
    EXPECT_TRUE(output[QStringLiteral("readBack")][QStringLiteral("checked")].toBool());

    const QJsonObject dates = report[QStringLiteral("dateOrder")].toObject();
    // The C locale of the run puts the day first.
    EXPECT_EQ(dates[QStringLiteral("reason")].toString(), QStringLiteral("regional"));
    EXPECT_EQ(dates[QStringLiteral("order")].toString(), QStringLiteral("d/m/y"));

    const QJsonArray repeated = report[QStringLiteral("repeatedIds")].toArray();
    ASSERT_EQ(repeated.size(), 3);
    EXPECT_EQ(repeated[0][QStringLiteral("id")].toString(), QStringLiteral("2026111501"));
    EXPECT_EQ(repeated[0][QStringLiteral("rows")].toArray(), (QJsonArray { 2, 4 }));
}

TEST_F(QuietConversion, OutputExtensionChoosesTheFormat)
{
    StoreSettings("[main]\n"
                  "OFXVersion=2.2\n"
                  "OFXInstitutions=2\n"
                  "[main_OFXInstitutions]\n"
                  "0=4417001234\t3000\tBig Bank\t1234\n"
                  "1=9999\tnot a number\tOther\t1\n");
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
    EXPECT_FALSE(output.contains(QStringLiteral("target")));
    EXPECT_EQ(output[QStringLiteral("records")].toInt(), 5);
    EXPECT_TRUE(output[QStringLiteral("readBack")][QStringLiteral("checked")].toBool());
    EXPECT_TRUE(output[QStringLiteral("missingInstitutionFields")].toArray().isEmpty());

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
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_EQ(readAll(statement), before);
}

// The C locale of the run puts the day first; "01/17/95" reads month-first only.
TEST_F(QuietConversion, ReportNamesTheDateThatSettledTwoDigitYears)
{
    const TProgramRun run = Run({ QStringLiteral("--report"),
        TestDataPath(QStringLiteral("workspace/month-first-two-digit-years.qif")), QStringLiteral("out.qif") });
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr.toStdString();
    const QJsonObject dates
        = QJsonDocument::fromJson(run.Stdout.toUtf8()).object()[QStringLiteral("dateOrder")].toObject();
    EXPECT_EQ(dates[QStringLiteral("reason")].toString(), QStringLiteral("settled"));
    EXPECT_EQ(dates[QStringLiteral("order")].toString(), QStringLiteral("m/d/y"));
    EXPECT_EQ(dates[QStringLiteral("date")].toString(), QStringLiteral("01/17/95"));
    EXPECT_EQ(dates[QStringLiteral("row")].toInt(), 9);
    EXPECT_TRUE(readAll(Path(QStringLiteral("out.qif"))).contains("\r\nD01/03'1995\r\n"));
}

TEST_F(QuietConversion, AStoredDatePatternThatWritesNoDateFailsNamingTheSetting)
{
    StoreSettings("[main]\n"
                  "FileTarget=YNAB\n"
                  "DateFormat=banana\n");
    const TProgramRun run = Run({ Checking, QStringLiteral("out.qif") });
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Stderr.contains(QStringLiteral("\"banana\""))) << run.Stderr.toStdString();
    EXPECT_TRUE(run.Stderr.contains(QStringLiteral("setting DateFormat"))) << run.Stderr.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("out.qif"))));
}

TEST_F(QuietConversion, ReportWithoutAnOutputOrWithAnUnwritableOne)
{
    const TProgramRun nothing = Run({ QStringLiteral("--report"), Checking });
    // Not a conversion at all: the window's command line, which has no display here.
    EXPECT_NE(nothing.ExitCode, 0);

    const TProgramRun lone = Run({ QStringLiteral("--report"), QStringLiteral("only.qif") });
    EXPECT_EQ(lone.ExitCode, 0);
    const QJsonObject report = QJsonDocument::fromJson(lone.Stdout.toUtf8()).object();
    EXPECT_TRUE(report[QStringLiteral("output")].isNull()) << lone.Stdout.toStdString();
    EXPECT_TRUE(report[QStringLiteral("dateOrder")].isNull());

    const TProgramRun failed = Run({ QStringLiteral("--report"), Checking, Path(QStringLiteral("no/such/out.qif")) });
    EXPECT_EQ(failed.ExitCode, 1);
    const QJsonObject output
        = QJsonDocument::fromJson(failed.Stdout.toUtf8()).object()[QStringLiteral("output")].toObject();
    EXPECT_FALSE(output[QStringLiteral("written")].toBool());
    EXPECT_FALSE(output.contains(QStringLiteral("readBack")));
}

TEST_F(QuietConversion, ProfileBeforeOutputLeavesNothingToWrite)
{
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
    const QString targets[] = { Path(QStringLiteral("missing/folder/out.qif")), Path(QStringLiteral("adir.qif")),
        Path(QStringLiteral("plainfile/out.qif")) };
    for (const QString &target : targets) {
        const TProgramRun run = Run({ Checking, target });
        EXPECT_EQ(run.ExitCode, 1) << target.toStdString();
        EXPECT_TRUE(run.Stderr.contains(QStringLiteral("Cannot save to "))) << run.Stderr.toStdString();
    }
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("adir.qif"))).isDir());

    if (geteuid() != 0) {
        // Root writes anywhere: the read-only case means something only for other users.
        QDir().mkpath(Path(QStringLiteral("locked")));
        writeFile(Path(QStringLiteral("locked/out.qif")), "previous contents");
        ASSERT_EQ(chmod(QFile::encodeName(Path(QStringLiteral("locked"))).constData(), 0500), 0);
        const TProgramRun run = Run({ Checking, Path(QStringLiteral("locked/out.qif")) });
        chmod(QFile::encodeName(Path(QStringLiteral("locked"))).constData(), 0700);
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_EQ(readAll(Path(QStringLiteral("locked/out.qif"))), QByteArray("previous contents"));
    }
}

} // namespace
