#include "TSigningKey.h"
#include "TUpdateSite.h"
#include "TZipBuilder.h"

#include "updates/TSelfUpdater.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

const QByteArray NewProgram = QByteArray("#!/bin/sh\necho the new program\n").repeated(20);
const QByteArray GoodArchive = TZipBuilder().AddDeflated("Vantelo", NewProgram).Build();

struct TStartedProgram
{
    QString Program;
    QStringList Arguments;
};

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The running program, the maker's key and server, and a user who answers the offer: "Later", or
// "Update Now" ending the way the offer window ends (ok once the new program started, abort
// after a failure). Starting programs is replaced by a record of what would have started.
class SelfUpdaterTest : public testing::Test
{
protected:
    SelfUpdaterTest()
    {
        QFile installed(InstalledProgram());
        EXPECT_TRUE(installed.open(QIODevice::WriteOnly));
        installed.write("the running program");
    }

    QString InstalledProgram() const { return FInstallFolder.filePath(u"vantelo"_s); }
    QString TempFolder() const { return FTempFolder.path() + u'/'; }
    QStringList TempFolderEntries() const
    {
        return QDir(FTempFolder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    }

    // The information file of a good update to version: the maker signed the archive served.
    void Offer(const std::string &version, const QByteArray &archive = GoodArchive)
    {
        FSite.Archive = archive.toStdString();
        FSite.InformationText = "version=" + version
            + "\r\ndescription=Faster loading\r\nsignature=" + FMaker.Sign(archive).toStdString() + "\r\n";
    }

    TUpdateSurroundings Surroundings()
    {
        TUpdateSurroundings surroundings;
        surroundings.InformationLimit = 100ms;
        surroundings.PublicKey = FMaker.PublicKey();
        surroundings.TempFolder = TempFolder();
        surroundings.Launcher = TUpdateLauncher(
            [this](const QString &program, const QStringList &arguments) {
                FStarted.push_back({ program, arguments });
                // What the launched program finds when it runs.
                FStartedBytes = readFile(program);
                FStartedExecutable = QFileInfo(program).isExecutable();
                return true;
            },
            [](const QString &, const QStringList &, const std::function<void()> &) { return -1; }, u"pkexec"_s);
        surroundings.IsPackaged = [this](const QString &program) {
            FPackageQuestions << program;
            return FPackaged;
        };
        return surroundings;
    }

    quint16 Update(bool take, const QString &runningVersion = u"3.0.9.0"_s)
    {
        TSelfUpdater updater(Surroundings());
        return updater.DoUpdate(FSite.Request(runningVersion, InstalledProgram()),
            [this, take](const TUpdateOffer &offer, const TUpdateProceedProc &proceed) {
                FOffers.push_back(offer);
                if (!take)
                    return TOfferResult::Cancel;
                bool failed = false;
                const bool started = proceed([this](int position) { FPositions.push_back(position); },
                    [this] { return ++FCancelQuestions == FCancelAtQuestion; },
                    [this, &failed] {
                        ++FFailures;
                        failed = true;
                    });
                return started ? TOfferResult::Ok : failed ? TOfferResult::Abort : TOfferResult::Cancel;
            });
    }

    TSigningKey FMaker;
    TUpdateSite FSite;
    QTemporaryDir FInstallFolder;
    QTemporaryDir FTempFolder;
    bool FPackaged = false;
    int FCancelAtQuestion = -1;

    std::vector<TUpdateOffer> FOffers;
    std::vector<int> FPositions;
    int FCancelQuestions = 0;
    int FFailures = 0;
    QStringList FPackageQuestions;
    std::vector<TStartedProgram> FStarted;
    QByteArray FStartedBytes;
    bool FStartedExecutable = false;
};

// What the information file decides before anything is downloaded.
struct TInformationCase
{
    const char *Name;
    QString RunningVersion;
    TUpdateSite::TInformation Information;
    int Status;
    std::string Text;
    quint16 Result;
    bool Offered;
};

void PrintTo(const TInformationCase &information, std::ostream *stream) { *stream << information.Name; }

class SelfUpdaterInformation : public SelfUpdaterTest, public testing::WithParamInterface<TInformationCase>
{
};

TEST_P(SelfUpdaterInformation, DecidesWhetherToOffer)
{
    const TInformationCase &information = GetParam();
    FSite.Information = information.Information;
    FSite.InformationStatus = information.Status;
    FSite.InformationText = information.Text;
    FSite.Start();
    EXPECT_EQ(Update(false, information.RunningVersion), information.Result);
    EXPECT_EQ(FOffers.size(), information.Offered ? 1u : 0u);
    EXPECT_TRUE(FStarted.empty());
}

using enum TUpdateSite::TInformation;

INSTANTIATE_TEST_SUITE_P(Files, SelfUpdaterInformation,
    testing::Values(TInformationCase { "UpToDate", u"3.0.9.0"_s, Answered, 200, "version=3.0.10.0", urNotNewer, false },
        TInformationCase { "Newer", u"3.0.9.0"_s, Answered, 200, "version=3.1", urNotTaken, true },
        TInformationCase { "NameInOtherCase", u"3.0.9.0"_s, Answered, 200, "Version=3.1", urNotTaken, true },
        TInformationCase {
            "SameVersionBesideAnOriginTag", u"3.0.9.0-store"_s, Answered, 200, "version=3.0.9.0", urNotNewer, false },
        TInformationCase { "BlankAfterTheName", u"3.0.9.0"_s, Answered, 200, "version = 3.1", urNotNewer, false },
        TInformationCase { "NoVersionLine", u"3.0.9.0"_s, Answered, 200, "description=Faster", urNotNewer, false },
        TInformationCase { "Unreachable", u"3.0.9.0"_s, Unreachable, 200, "version=3.1", urUnreachable, false },
        TInformationCase { "NotFound", u"3.0.9.0"_s, Answered, 404, "version=3.1", urUnreachable, false },
        TInformationCase { "ServerError", u"3.0.9.0"_s, Answered, 500, "version=3.1", urUnreachable, false },
        TInformationCase { "SilentPastTheLimit", u"3.0.9.0"_s, Silent, 200, "version=3.1", urUnreachable, false }),
    [](const testing::TestParamInfo<TInformationCase> &info) { return std::string(info.param.Name); });

TEST_F(SelfUpdaterTest, OffersTheVersionItsDescriptionAndTheDownloadPage)
{
    Offer("3.1");
    FSite.Start();
    EXPECT_EQ(Update(false), urNotTaken);
    ASSERT_EQ(FOffers.size(), 1u);
    EXPECT_EQ(FOffers[0].Version, u"3.1"_s);
    EXPECT_EQ(FOffers[0].Description, u"Faster loading"_s);
    EXPECT_EQ(FOffers[0].LinkText, u"https://vantelo.app/download"_s);
    EXPECT_EQ(FOffers[0].LinkTarget, u"https://vantelo.app/download"_s);
    EXPECT_FALSE(FOffers[0].ThroughPackageManager);
    EXPECT_EQ(FPackageQuestions, QStringList { InstalledProgram() });
    EXPECT_TRUE(TempFolderEntries().isEmpty()) << "nothing is downloaded before the user takes the update";
}

TEST_F(SelfUpdaterTest, OffersAProgramOfThePackageManagerThroughIt)
{
    Offer("3.1");
    FPackaged = true;
    FSite.Start();
    Update(false);
    ASSERT_EQ(FOffers.size(), 1u);
    EXPECT_TRUE(FOffers[0].ThroughPackageManager);
}

TEST_F(SelfUpdaterTest, AGoodUpdateStartsTheSetupRunOfTheNewProgram)
{
    Offer("3.1");
    FSite.Start();
    EXPECT_EQ(Update(true), urStarted);
    EXPECT_EQ(FFailures, 0);
    ASSERT_EQ(FStarted.size(), 1u);
    const QFileInfo program(FStarted[0].Program);
    EXPECT_EQ(program.fileName(), u"Vantelo"_s);
    EXPECT_EQ(program.dir().dirName().left(15), u"vantelo-update-"_s);
    EXPECT_EQ(QFileInfo(program.absolutePath()).absolutePath(), FTempFolder.path());
    EXPECT_EQ(FStarted[0].Arguments, (QStringList { u"setup"_s, InstalledProgram() }));
    EXPECT_EQ(FStartedBytes, NewProgram);
    EXPECT_TRUE(FStartedExecutable);
    EXPECT_TRUE(program.exists()) << "the started program copies itself from there";
    ASSERT_FALSE(FPositions.empty());
    EXPECT_EQ(FPositions.back(), 100);
}

// The user took the update and it went wrong: nothing starts, the failure is reported once and
// the update leaves nothing in the temporary folder.
struct TFailureCase
{
    const char *Name;
    int ArchiveStatus;
    QByteArray Archive;
    // The signature the information file carries for the archive, from the maker's key.
    std::function<QString(const TSigningKey &maker, const QByteArray &archive)> Signature;
};

void PrintTo(const TFailureCase &failure, std::ostream *stream) { *stream << failure.Name; }

QString makersSignature(const TSigningKey &maker, const QByteArray &archive) { return maker.Sign(archive); }

class SelfUpdaterFailure : public SelfUpdaterTest, public testing::WithParamInterface<TFailureCase>
{
};

TEST_P(SelfUpdaterFailure, StartsNothingAndLeavesNothing)
{
    const TFailureCase &failure = GetParam();
    FSite.Archive = failure.Archive.toStdString();
    FSite.ArchiveStatus = failure.ArchiveStatus;
    FSite.InformationText = "version=3.1\nsignature=" + failure.Signature(FMaker, failure.Archive).toStdString() + "\n";
    FSite.Start();
    EXPECT_EQ(Update(true), urFailed);
    EXPECT_EQ(FFailures, 1);
    EXPECT_TRUE(FStarted.empty());
    EXPECT_TRUE(TempFolderEntries().isEmpty()) << TempFolderEntries().join(u", "_s).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Updates, SelfUpdaterFailure,
    testing::Values(TFailureCase { "DownloadFails", 404, GoodArchive, makersSignature },
        TFailureCase {
            "SignatureMissing", 200, GoodArchive, [](const TSigningKey &, const QByteArray &) { return QString(); } },
        TFailureCase { "SignatureOfAnotherArchive", 200, GoodArchive,
            [](const TSigningKey &maker, const QByteArray &) {
                return maker.Sign(TZipBuilder().AddDeflated("Vantelo", "another program").Build());
            } },
        TFailureCase { "SignatureByAnotherKey", 200, GoodArchive,
            [](const TSigningKey &, const QByteArray &archive) { return TSigningKey().Sign(archive); } },
        TFailureCase { "ArchiveWithoutTheProgram", 200, TZipBuilder().AddDeflated("Readme", "no program").Build(),
            makersSignature },
        TFailureCase { "NotAnArchive", 200, QByteArray("signed, but not a ZIP archive"), makersSignature }),
    [](const testing::TestParamInfo<TFailureCase> &info) { return std::string(info.param.Name); });

TEST_F(SelfUpdaterTest, ACancelledDownloadStopsAndLeavesNoArchive)
{
    Offer("3.1", TZipBuilder().AddStored("Vantelo", QByteArray(2 * 1024 * 1024, 'p')).Build());
    FCancelAtQuestion = 2;
    FSite.Start();
    EXPECT_EQ(Update(true), urFailed);
    EXPECT_EQ(FCancelQuestions, 2) << "the download went on after the cancel";
    EXPECT_EQ(FFailures, 1);
    EXPECT_TRUE(FStarted.empty());
    EXPECT_TRUE(TempFolderEntries().isEmpty());
}

// Each update downloads into a folder of its own: a failed one takes its archive with it, and
// the next one starts clean.
TEST_F(SelfUpdaterTest, AnUpdateAfterAFailedOneStartsClean)
{
    Offer("3.1");
    FSite.ArchiveStatus = 500;
    FSite.Start();
    EXPECT_EQ(Update(true), urFailed);
    EXPECT_TRUE(TempFolderEntries().isEmpty());

    FSite.ArchiveStatus = 200;
    EXPECT_EQ(Update(true), urStarted);
    ASSERT_EQ(FStarted.size(), 1u);
    EXPECT_EQ(FStartedBytes, NewProgram);
}

// Under the names the archive and the program would have in the shared temporary folder,
// another local user may have put a link to a file of ours, or a program of theirs.
TEST_F(SelfUpdaterTest, FilesPlantedInTheSharedTemporaryFolderAreNeitherUsedNorTouched)
{
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(u"settings.ini"_s);
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("precious");
    }
    ASSERT_TRUE(QFile::link(victim, TempFolder() + u"Vantelo.zip"_s));
    {
        QFile planted(TempFolder() + u"Vantelo"_s);
        ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
        planted.write("#!/bin/sh\necho planted\n");
    }
    Offer("3.1");
    FSite.Start();
    EXPECT_EQ(Update(true), urStarted);
    ASSERT_EQ(FStarted.size(), 1u);
    EXPECT_NE(FStarted[0].Program, TempFolder() + u"Vantelo"_s);
    EXPECT_EQ(FStartedBytes, NewProgram);
    EXPECT_EQ(readFile(victim), QByteArray("precious"));
    EXPECT_EQ(readFile(TempFolder() + u"Vantelo"_s), QByteArray("#!/bin/sh\necho planted\n"));
    EXPECT_TRUE(QFileInfo(TempFolder() + u"Vantelo.zip"_s).isSymLink());
}

} // namespace
