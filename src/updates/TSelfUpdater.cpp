#include "updates/TSelfUpdater.h"

#include "updates/ExtractProgramFile.h"
#include "updates/TFileError.h"
#include "updates/TSelfCopy.h"
#include "updates/TUpdateInformation.h"
#include "updates/WebRequests.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

TSelfUpdater::TSelfUpdater(TUpdateSurroundings surroundings)
    : FSurroundings(std::move(surroundings))
{
}

quint16 TSelfUpdater::DoUpdate(const TUpdateRequest &request, const TOfferProc &showUpdate)
{
    FRequest = request;
    const TWebTextResult answer = WebGetText(request.VersionURL, FSurroundings.InformationLimits);
    if (!answer.Ok)
        return urUnreachable;
    const TUpdateInformation information = TUpdateInformation::Parse(answer.Text);
    switch (information.Compare(request.Version)) {
    case TUpdateInformation::TStanding::NoVersion:
    case TUpdateInformation::TStanding::NotNewer:
        return urNotNewer;
    case TUpdateInformation::TStanding::Malformed:
        // Garbled or tampered with: the user hears that no update can be had now, not that the
        // program is up to date.
        return urFailed;
    case TUpdateInformation::TStanding::Newer:
        break;
    }
    // Only a version the maker signed is offered, together with the archive it signed for it.
    FManifest = TUpdateManifest::Verify(information, FSurroundings.PublicKey);
    if (!FManifest || FManifest->Archive.compare(request.SetupName, Qt::CaseInsensitive) != 0)
        return urFailed;

    const TUpdateOffer offer { FManifest->VersionText, information.Description, request.ProductURL, request.ProductURL,
        FSurroundings.IsPackaged(request.ProgramPath) };
    const TUpdateProceedProc proceed
        = [this](const TUpdateProgressProc &progress, const TUpdateCancelProc &cancel,
              const TUpdateFailureProc &failure) { return Proceed(progress, cancel, failure); };
    switch (showUpdate(offer, proceed)) {
    case TOfferResult::Ok:
        return urStarted;
    case TOfferResult::Abort:
        return urFailed;
    case TOfferResult::Cancel:
        break;
    }
    return urNotTaken;
}

bool TSelfUpdater::Proceed(
    const TUpdateProgressProc &progress, const TUpdateCancelProc &cancel, const TUpdateFailureProc &failure)
{
    FProgressProc = progress;
    FCancelProc = cancel;
    FFailureProc = failure;
    // The offer window shows no "Update Now" then; nothing else may replace the package's file.
    if (FSurroundings.IsPackaged(FRequest.ProgramPath)) {
        if (FFailureProc)
            FFailureProc();
        return false;
    }
    // Under a fixed name in the shared temporary folder, another local user could have put a
    // file or a link there first.
    QTemporaryDir folder(FSurroundings.TempFolder + TSelfCopy::UpdateFolderPrefix + QStringLiteral("XXXXXX"));
    if (!folder.isValid())
        throw TFileError(
            QStringLiteral("Cannot create a folder in \"%1\". %2").arg(FSurroundings.TempFolder, folder.errorString()));
    const TUpdateLauncher::TLaunch launch = DownloadCheckAndStart(folder.path() + u'/');
    // A setup run that goes on copies the program from there and removes the folder itself; a
    // failed update leaves nothing behind.
    folder.setAutoRemove(launch != TUpdateLauncher::TLaunch::SetupStarted);
    const bool started = launch != TUpdateLauncher::TLaunch::Failed;
    if (!started && FFailureProc)
        FFailureProc();
    return started;
}

TUpdateLauncher::TLaunch TSelfUpdater::DownloadCheckAndStart(const QString &folder) const
{
    using enum TUpdateLauncher::TLaunch;
    const QString archive = folder + FRequest.SetupName;
    TTransferLimits limits = FSurroundings.ArchiveLimits;
    limits.MaxBytes = FManifest->Size;
    QByteArray sha256;
    if (!WebDownloadFile(FRequest.SetupURL, archive, limits, FProgressProc, FCancelProc, &sha256))
        return Failed;
    if (QFileInfo(archive).size() != FManifest->Size || sha256 != FManifest->Sha256) {
        QFile::remove(archive);
        return Failed;
    }
    const QString program = ExtractProgramFile(archive);
    if (program.isEmpty() || !QFileInfo(program).isFile())
        return Failed;
    return FSurroundings.Launcher.Launch(program, FRequest.ProgramPath, [this] {
        if (FProgressProc)
            FProgressProc(100);
    });
}
