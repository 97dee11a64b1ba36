#pragma once

#include "settings/SpecialFolders.h"
#include "updates/PackageManagerFiles.h"
#include "updates/SelfUpdateCallbacks.h"
#include "updates/TTransferLimits.h"
#include "updates/TUpdateLauncher.h"
#include "updates/TUpdateManifest.h"
#include "updates/UpdatePublicKey.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

// The running program and where its update comes from.
struct TUpdateRequest
{
    // The running program's version text.
    QString Version;
    // The update information file.
    QString VersionURL;
    // The update archive.
    QString SetupURL;
    // The archive's file name once downloaded; the program inside it is named like it without
    // the extension.
    QString SetupName;
    // The download page that the offer links to.
    QString ProductURL;
    // The program file that the update replaces.
    QString ProgramPath;
};

// What the offer window shows.
struct TUpdateOffer
{
    QString Version;
    QString Description;
    QString LinkText;
    QString LinkTarget;
    // The program file belongs to an installed package: the update comes through the package
    // manager, and the window offers the download page only.
    bool ThroughPackageManager = false;
};

// How the offer window closed.
enum class TOfferResult
{
    // The new program has been started.
    Ok = 1,
    // "Later", Escape or the window closed before the update began.
    Cancel = 2,
    // The update began and failed, or the user stopped it.
    Abort = 3,
};

using TOfferProc = std::function<TOfferResult(const TUpdateOffer &offer, const TUpdateProceedProc &proceed)>;

// What an update reaches outside the program. Tests replace the parts that wait long, trust the
// maker's key or start programs.
struct TUpdateSurroundings
{
    // The information file is a few lines: a slow, silent or endless answer is not one.
    TTransferLimits InformationLimits { std::chrono::seconds(10), std::chrono::seconds(30), 1, std::chrono::seconds(15),
        16 * 1024 };
    // The archive may take a while on a slow line, but not stall or crawl; it is never longer
    // than the signed manifest says.
    TTransferLimits ArchiveLimits { std::chrono::seconds(15), std::chrono::hours(1), 1024, std::chrono::seconds(30) };
    // The raw Ed25519 key that the update's manifest must verify with.
    QByteArray PublicKey = UpdatePublicKey();
    // Where each update makes a private folder for its archive and program.
    QString TempFolder = GetTempFolder();
    TUpdateLauncher Launcher;
    std::function<bool(const QString &programPath)> IsPackaged = IsPackageManagerFile;
};

// DoUpdate's results.
enum TUpdateResult : quint16
{
    // The offered version is not newer, or the information names none.
    urNotNewer = 0,
    // The new program has been started; the running one is to end.
    urStarted = 1,
    // The user took the update, but the download, the signature, the extraction or the start
    // failed, or the user stopped the download; also an offered version that is no version
    // number.
    urFailed = 2,
    // The user chose "Later".
    urNotTaken = 3,
    // No information could be fetched: no network, no answer, or an error status.
    urUnreachable = 4,
};

// One run of the update check: fetches the information file, offers a newer version that the
// maker signed and, when the user takes it, downloads the archive into a folder of its own,
// checks that it is the archive the maker signed for, takes the program out and starts its
// setup run.
class TSelfUpdater
{
public:
    explicit TSelfUpdater(TUpdateSurroundings surroundings = {});

    // showUpdate is asked only when the offered version is newer; it runs Proceed when the user
    // takes the update.
    quint16 DoUpdate(const TUpdateRequest &request, const TOfferProc &showUpdate);
    // Calls failure when the new program was not started. Throws TFileError when the private
    // folder, the archive or the program file cannot be created.
    bool Proceed(
        const TUpdateProgressProc &progress, const TUpdateCancelProc &cancel, const TUpdateFailureProc &failure);

private:
    TUpdateLauncher::TLaunch DownloadCheckAndStart(const QString &folder) const;

    TUpdateSurroundings FSurroundings;
    TUpdateRequest FRequest;
    std::optional<TUpdateManifest> FManifest;
    TUpdateProgressProc FProgressProc;
    TUpdateCancelProc FCancelProc;
    TUpdateFailureProc FFailureProc;
};
