/*
 * Runs TSelfUpdater::DoUpdate against a local TUpdateSite whose information file is signed with a
 * fresh TSigningKey, and checks what it offers, downloads, starts and leaves behind. The fixture
 * writes a running program into a temporary install folder. Surroundings() gives the updater the
 * maker's public key, a temporary folder of its own and a launcher that records each start instead
 * of starting anything. Update() builds a new updater for each call and plays the user: it
 * declines, or it accepts and calls proceed with callbacks that record progress, cancel questions
 * and failures. Each test sets the site's fields, calls FSite.Start() and only then calls
 * Update().
 */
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

// Twenty copies of a short script. Tests compare the launched file's bytes with this, which tells
// the extracted program apart from the running or planted one.
const QByteArray NewProgram = QByteArray("#!/bin/sh\necho the new program\n").repeated(20);
// The ordinary signed archive, with one entry. AGoodUpdateStartsTheSetupRunOfTheNewProgram expects
// that entry's name as the started file's name.
const QByteArray GoodArchive = TZipBuilder().AddDeflated("Vantelo", NewProgram).Build();

// One start that the launcher recorded in place of starting a process.
struct TStartedProgram
{
    QString Program;
    QStringList Arguments;
};

// Gives an empty array when the file cannot be opened, so a missing file never equals any
// non-empty content.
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
    // The installed program exists in every test unless the test removes it. Its path is what the
    // package question receives and what the setup run is given as an argument.
    SelfUpdaterTest()
    {
        QFile installed(InstalledProgram());
        EXPECT_TRUE(installed.open(QIODevice::WriteOnly));
        installed.write("the running program");
    }

    QString InstalledProgram() const { return FInstallFolder.filePath(u"vantelo"_s); }
    // Ends in a slash so tests can append a file name directly, as the planted-file test does.
    QString TempFolder() const { return FTempFolder.path() + u'/'; }
    QStringList TempFolderEntries() const
    {
        // System is included so FIFOs, sockets and similar entries also count as left behind, not
        // only files and folders.
        return QDir(FTempFolder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    }

    // The information file of a good update to version: the maker signed the archive served.
    void Offer(const QString &version, const QByteArray &archive = GoodArchive)
    {
        // The archive served and the archive signed are the same bytes here. SelfUpdaterFailure
        // sets them apart.
        FSite.Archive = archive.toStdString();
        FSite.InformationText = SignedInformation(FMaker, version, archive);
    }

    TUpdateSurroundings Surroundings()
    {
        TUpdateSurroundings surroundings;
        // The whole information request must finish within half a second, so the Silent site ends
        // as urUnreachable without stalling the suite.
        surroundings.InformationLimits.Total = 500ms;
        surroundings.PublicKey = FMaker.PublicKey();
        surroundings.TempFolder = TempFolder();
        // The first callback records the start and reads the file at that moment, which is what a
        // launched program would find. The second answers a run through pkexec with FRunStatus.
        surroundings.Launcher = TUpdateLauncher(
            [this](const QString &program, const QStringList &arguments) {
                FStarted.push_back({ program, arguments });
                // What the launched program finds when it runs.
                FStartedBytes = readFile(program);
                // Checked at start time because the extracted file must already carry execute
                // permission when it is launched.
                FStartedExecutable = QFileInfo(program).isExecutable();
                return true;
            },
            [this](const QString &, const QStringList &, const std::function<void()> &) { return FRunStatus; },
            u"pkexec"_s);
        // Records each program asked about and answers FPackaged, so tests can check which path
        // reached the package check.
        surroundings.IsPackaged = [this](const QString &program) {
            FPackageQuestions << program;
            return FPackaged;
        };
        return surroundings;
    }

    // A fresh updater for each call, so a second Update in the same test shares only the site and
    // the disk with the first.
    quint16 Update(bool take, const QString &runningVersion = u"3.0.9.0"_s)
    {
        TSelfUpdater updater(Surroundings());
        return updater.DoUpdate(FSite.Request(runningVersion, InstalledProgram()),
            [this, take](const TUpdateOffer &offer, const TUpdateProceedProc &proceed) {
                FOffers.push_back(offer);
                // Declining never calls proceed, so nothing is downloaded and the updater reports
                // urNotTaken.
                if (!take)
                    return TOfferResult::Cancel;
                bool failed = false;
                // The cancel question counts its calls from 1 and says yes only on call number
                // FCancelAtQuestion. With -1 it never says yes.
                const bool started = proceed([this](int position) { FPositions.push_back(position); },
                    [this] { return ++FCancelQuestions == FCancelAtQuestion; },
                    [this, &failed] {
                        ++FFailures;
                        failed = true;
                    });
                // Mirrors how the offer window ends: Ok once the program started, Abort when a
                // failure was reported, otherwise Cancel (for example, after a cancel with no
                // failure report).
                return started ? TOfferResult::Ok : failed ? TOfferResult::Abort : TOfferResult::Cancel;
            });
    }

    TSigningKey FMaker;
    TUpdateSite FSite;
    QTemporaryDir FInstallFolder;
    QTemporaryDir FTempFolder;
    bool FPackaged = false;
    // The call number at which the user cancels the download. The default -1 is never reached,
    // because the count starts at 1.
    int FCancelAtQuestion = -1;
    // The exit status of a setup run through pkexec.
    int FRunStatus = -1;

    // Everything from here down records what the updater did, and tests assert on it.
    std::vector<TUpdateOffer> FOffers;
    std::vector<int> FPositions;
    // How many times proceed asked whether to cancel.
    int FCancelQuestions = 0;
    // How many times the failure callback ran. Failure tests expect exactly one.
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
    // HTTP status of the information response.
    int Status;
    // Body of the information file, before any signed manifest lines.
    std::string Text;
    // The version the maker's manifest lines that follow the text were signed for; none when
    // null.
    const char16_t *SignedVersion;
    // The status Update should return.
    quint16 Result;
    // Whether the user should have been shown exactly one offer.
    bool Offered;
};

// Makes gtest print only the case's name when an assertion fails.
void PrintTo(const TInformationCase &information, std::ostream *stream) { *stream << information.Name; }

class SelfUpdaterInformation : public SelfUpdaterTest, public testing::WithParamInterface<TInformationCase>
{
};

// The user always declines here, so even a newer version ends as urNotTaken, and no case may start
// anything.
TEST_P(SelfUpdaterInformation, DecidesWhetherToOffer)
{
    const TInformationCase &information = GetParam();
    FSite.Information = information.Information;
    FSite.InformationStatus = information.Status;
    FSite.InformationText = information.Text;
    // The signed version may differ from the one in the text, as in
    // VersionOverAnotherReleasesManifest.
    if (information.SignedVersion)
        FSite.InformationText += ManifestLines(FMaker, QString::fromUtf16(information.SignedVersion), GoodArchive);
    FSite.Archive = GoodArchive.toStdString();
    FSite.Start();
    EXPECT_EQ(Update(false, information.RunningVersion), information.Result);
    EXPECT_EQ(FOffers.size(), information.Offered ? 1u : 0u);
    EXPECT_TRUE(FStarted.empty());
}

using enum TUpdateSite::TInformation;

INSTANTIATE_TEST_SUITE_P(Files, SelfUpdaterInformation,
    testing::Values(
        TInformationCase { "Newer", u"3.0.9.0"_s, Answered, 200, "version=3.1\n", u"3.1", urNotTaken, true },
        TInformationCase {
            "TenFollowsNine", u"3.0.9.0"_s, Answered, 200, "version=3.0.10.0\n", u"3.0.10.0", urNotTaken, true },
        TInformationCase { "NameInOtherCase", u"3.0.9.0"_s, Answered, 200, "Version=3.1\n", u"3.1", urNotTaken, true },
        TInformationCase {
            "UpToDate", u"3.0.10.0"_s, Answered, 200, "version=3.0.9.0\n", u"3.0.9.0", urNotNewer, false },
        // An older release the maker once signed, served again.
        TInformationCase {
            "OlderSignedRelease", u"3.0.9.0"_s, Answered, 200, "version=3.0.8.0\n", u"3.0.8.0", urNotNewer, false },
        TInformationCase { "SameVersionBesideAnOriginTag", u"3.0.9.0-store"_s, Answered, 200, "version=3.0.9.0\n",
            u"3.0.9.0", urNotNewer, false },
        // A newer version named over an older release's signed manifest.
        TInformationCase { "VersionOverAnotherReleasesManifest", u"3.0.9.0"_s, Answered, 200, "version=3.1\n",
            u"3.0.8.0", urFailed, false },
        TInformationCase { "Unsigned", u"3.0.9.0"_s, Answered, 200, "version=3.1", nullptr, urFailed, false },
        TInformationCase {
            "MalformedVersion", u"3.0.9.0"_s, Answered, 200, "version=3.1 \n", u"3.1 ", urFailed, false },
        TInformationCase {
            "BlankAfterTheName", u"3.0.9.0"_s, Answered, 200, "version = 3.1", nullptr, urNotNewer, false },
        TInformationCase {
            "NoVersionLine", u"3.0.9.0"_s, Answered, 200, "description=Faster", nullptr, urNotNewer, false },
        TInformationCase {
            "Unreachable", u"3.0.9.0"_s, Unreachable, 200, "version=3.1", nullptr, urUnreachable, false },
        TInformationCase { "NotFound", u"3.0.9.0"_s, Answered, 404, "version=3.1", nullptr, urUnreachable, false },
        TInformationCase { "ServerError", u"3.0.9.0"_s, Answered, 500, "version=3.1", nullptr, urUnreachable, false },
        TInformationCase {
            "SilentPastTheLimit", u"3.0.9.0"_s, Silent, 200, "version=3.1", nullptr, urUnreachable, false }),
    [](const testing::TestParamInfo<TInformationCase> &info) { return std::string(info.param.Name); });

// The manifest is what the maker signed, or nothing is offered.
struct TManifestCase
{
    const char *Name;
    // Builds the whole information text. It receives the maker's key so a case can sign with it,
    // or deliberately ignore it.
    std::function<std::string(const TSigningKey &maker)> Information;
};

void PrintTo(const TManifestCase &manifest, std::ostream *stream) { *stream << manifest.Name; }

class SelfUpdaterManifest : public SelfUpdaterTest, public testing::WithParamInterface<TManifestCase>
{
};

// The user would take the update, but a bad manifest must end as urFailed before any offer is
// shown.
TEST_P(SelfUpdaterManifest, IsRefusedWithoutAnOffer)
{
    FSite.Archive = GoodArchive.toStdString();
    FSite.InformationText = GetParam().Information(FMaker);
    FSite.Start();
    EXPECT_EQ(Update(true), urFailed);
    EXPECT_TRUE(FOffers.empty());
    EXPECT_TRUE(FStarted.empty());
}

// Replaces only the first occurrence. The from text must be present in text.
std::string replaced(std::string text, const std::string &from, const std::string &to)
{
    text.replace(text.find(from), from.size(), to);
    return text;
}

// Each case breaks one signed field. ByAnotherKey signs with a fresh key that the updater does not
// hold. SizeChanged adds 1 to the signed size. SigningTimeChanged alters the signed time.
// SignatureMissing renames the signature line so it is absent.
INSTANTIATE_TEST_SUITE_P(Files, SelfUpdaterManifest,
    testing::Values(TManifestCase { "ByAnotherKey",
                        [](const TSigningKey &) { return SignedInformation(TSigningKey(), u"3.1"_s, GoodArchive); } },
        TManifestCase { "ForAnotherArchiveName",
            [](const TSigningKey &maker) {
                return "version=3.1\n" + ManifestLines(maker, u"3.1"_s, GoodArchive, u"other.zip"_s);
            } },
        TManifestCase { "SizeChanged",
            [](const TSigningKey &maker) {
                return replaced(SignedInformation(maker, u"3.1"_s, GoodArchive),
                    "size=" + std::to_string(GoodArchive.size()), "size=" + std::to_string(GoodArchive.size() + 1));
            } },
        TManifestCase { "SigningTimeChanged",
            [](const TSigningKey &maker) {
                return replaced(SignedInformation(maker, u"3.1"_s, GoodArchive), "2026-12-01", "2026-12-02");
            } },
        TManifestCase { "SignatureMissing",
            [](const TSigningKey &maker) {
                return replaced(SignedInformation(maker, u"3.1"_s, GoodArchive), "manifest-signature=", "x=");
            } }),
    [](const testing::TestParamInfo<TManifestCase> &info) { return std::string(info.param.Name); });

// Description and link come from SignedInformation. The package question is asked once, with the
// installed path, and the temporary folder stays empty until the user accepts.
TEST_F(SelfUpdaterTest, OffersTheVersionItsDescriptionAndTheDownloadPage)
{
    Offer(u"3.1"_s);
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
    Offer(u"3.1"_s);
    // The package check answers yes, and the offer must carry that as ThroughPackageManager.
    FPackaged = true;
    FSite.Start();
    Update(false);
    ASSERT_EQ(FOffers.size(), 1u);
    EXPECT_TRUE(FOffers[0].ThroughPackageManager);
}

// The window offers no "Update Now" then, and no other way in replaces the package's file.
TEST_F(SelfUpdaterTest, DoesNotUpdateAProgramOfThePackageManager)
{
    Offer(u"3.1"_s);
    FPackaged = true;
    FSite.Start();
    // Accepting still fails, with a single failure report and no progress, because the download
    // never began.
    EXPECT_EQ(Update(true), urFailed);
    EXPECT_EQ(FFailures, 1);
    EXPECT_TRUE(FStarted.empty());
    EXPECT_TRUE(FPositions.empty()) << "nothing was downloaded";
    EXPECT_TRUE(TempFolderEntries().isEmpty());
}

// This user may not replace the installed program (here it is not there at all): root's setup
// run through pkexec replaced it and ended, and the update's folder has served its purpose.
TEST_F(SelfUpdaterTest, AFinishedSetupRunThroughPkexecLeavesNoFolderBehind)
{
    ASSERT_TRUE(QFile::remove(InstalledProgram()));
    // The pkexec run ends with status 0, and the start recorded afterwards is the installed
    // program itself.
    FRunStatus = 0;
    Offer(u"3.1"_s);
    FSite.Start();
    EXPECT_EQ(Update(true), urStarted);
    ASSERT_EQ(FStarted.size(), 1u);
    EXPECT_EQ(FStarted[0].Program, InstalledProgram());
    EXPECT_TRUE(TempFolderEntries().isEmpty());
}

TEST_F(SelfUpdaterTest, AGoodUpdateStartsTheSetupRunOfTheNewProgram)
{
    // The launched file must be the archive's entry in a folder named "vantelo-update-" plus more
    // characters, one level below the temporary folder. It gets "setup" and the installed path as
    // arguments.
    Offer(u"3.1"_s);
    FSite.Start();
    EXPECT_EQ(Update(true), urStarted);
    EXPECT_EQ(FFailures, 0);
    ASSERT_EQ(FStarted.size(), 1u);
    const QFileInfo program(FStarted[0].Program);
    EXPECT_EQ(program.fileName(), u"Vantelo"_s);
    // 15 is the length of the prefix "vantelo-update-"; the rest of the folder name is not
    // checked.
    EXPECT_EQ(program.dir().dirName().left(15), u"vantelo-update-"_s);
    EXPECT_EQ(QFileInfo(program.absolutePath()).absolutePath(), FTempFolder.path());
    EXPECT_EQ(FStarted[0].Arguments, (QStringList { u"setup"_s, InstalledProgram() }));
    EXPECT_EQ(FStartedBytes, NewProgram);
    EXPECT_TRUE(FStartedExecutable);
    EXPECT_TRUE(program.exists()) << "the started program copies itself from there";
    ASSERT_FALSE(FPositions.empty());
    // A finished download reports position 100 last.
    EXPECT_EQ(FPositions.back(), 100);
}

// The user took the update and it went wrong: nothing starts, the failure is reported once and
// the update leaves nothing in the temporary folder.
struct TFailureCase
{
    const char *Name;
    // HTTP status of the archive response.
    int ArchiveStatus;
    // What the server sends, and what the maker signed.
    QByteArray Archive;
    QByteArray SignedArchive;
};

void PrintTo(const TFailureCase &failure, std::ostream *stream) { *stream << failure.Name; }

class SelfUpdaterFailure : public SelfUpdaterTest, public testing::WithParamInterface<TFailureCase>
{
};

TEST_P(SelfUpdaterFailure, StartsNothingAndLeavesNothing)
{
    const TFailureCase &failure = GetParam();
    // In AnotherArchiveServed and ArchiveCutShort the bytes served differ from the bytes signed.
    // ArchiveWithoutTheProgram and NotAnArchive are signed correctly but cannot give a program to
    // extract.
    FSite.Archive = failure.Archive.toStdString();
    FSite.ArchiveStatus = failure.ArchiveStatus;
    FSite.InformationText = SignedInformation(FMaker, u"3.1"_s, failure.SignedArchive);
    FSite.Start();
    EXPECT_EQ(Update(true), urFailed);
    EXPECT_EQ(FFailures, 1);
    EXPECT_TRUE(FStarted.empty());
    // On failure, the message names whatever was left in the folder.
    EXPECT_TRUE(TempFolderEntries().isEmpty()) << TempFolderEntries().join(u", "_s).toStdString();
}

const QByteArray ArchiveWithoutTheProgram = TZipBuilder().AddDeflated("Readme", "no program").Build();
const QByteArray NotAnArchive("signed, but not a ZIP archive");

// ArchiveCutShort serves the first half of the signed archive. DownloadFails serves nothing, with
// 404.
INSTANTIATE_TEST_SUITE_P(Updates, SelfUpdaterFailure,
    testing::Values(TFailureCase { "DownloadFails", 404, GoodArchive, GoodArchive },
        TFailureCase {
            "AnotherArchiveServed", 200, TZipBuilder().AddDeflated("Vantelo", "another program").Build(), GoodArchive },
        TFailureCase { "ArchiveCutShort", 200, GoodArchive.left(GoodArchive.size() / 2), GoodArchive },
        TFailureCase { "ArchiveWithoutTheProgram", 200, ArchiveWithoutTheProgram, ArchiveWithoutTheProgram },
        TFailureCase { "NotAnArchive", 200, NotAnArchive, NotAnArchive }),
    [](const testing::TestParamInfo<TFailureCase> &info) { return std::string(info.param.Name); });

TEST_F(SelfUpdaterTest, ACancelledDownloadStopsAndLeavesNoArchive)
{
    // 2 MiB stored without compression makes the download long enough to ask about cancelling more
    // than once. The user cancels at the second question.
    Offer(u"3.1"_s, TZipBuilder().AddStored("Vantelo", QByteArray(2 * 1024 * 1024, 'p')).Build());
    FCancelAtQuestion = 2;
    FSite.Start();
    EXPECT_EQ(Update(true), urFailed);
    // Exactly two questions: a third would mean the download kept running after the cancel.
    EXPECT_EQ(FCancelQuestions, 2) << "the download went on after the cancel";
    EXPECT_EQ(FFailures, 1);
    EXPECT_TRUE(FStarted.empty());
    EXPECT_TRUE(TempFolderEntries().isEmpty());
}

// Each update downloads into a folder of its own: a failed one takes its archive with it, and
// the next one starts clean.
TEST_F(SelfUpdaterTest, AnUpdateAfterAFailedOneStartsClean)
{
    Offer(u"3.1"_s);
    // Only the archive fails with 500; the information file is still served.
    FSite.ArchiveStatus = 500;
    FSite.Start();
    EXPECT_EQ(Update(true), urFailed);
    EXPECT_TRUE(TempFolderEntries().isEmpty());

    // The site is not restarted, so it reads ArchiveStatus for each request. The second update
    // downloads afresh into a new folder.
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
    // A link under the archive's plain name that points at a file outside the temporary folder.
    ASSERT_TRUE(QFile::link(victim, TempFolder() + u"Vantelo.zip"_s));
    {
        // A foreign script under the program's plain name.
        QFile planted(TempFolder() + u"Vantelo"_s);
        ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
        planted.write("#!/bin/sh\necho planted\n");
    }
    Offer(u"3.1"_s);
    FSite.Start();
    EXPECT_EQ(Update(true), urStarted);
    ASSERT_EQ(FStarted.size(), 1u);
    // The update must start its own extracted copy, with the new bytes, from its own folder. The
    // victim, the planted script and the link must all stay as they were.
    EXPECT_NE(FStarted[0].Program, TempFolder() + u"Vantelo"_s);
    EXPECT_EQ(FStartedBytes, NewProgram);
    EXPECT_EQ(readFile(victim), QByteArray("precious"));
    EXPECT_EQ(readFile(TempFolder() + u"Vantelo"_s), QByteArray("#!/bin/sh\necho planted\n"));
    EXPECT_TRUE(QFileInfo(TempFolder() + u"Vantelo.zip"_s).isSymLink());
}

} // namespace
