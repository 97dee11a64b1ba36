#include "updates/TSelfUpdater.h"

#include "updates/ExtractProgramFile.h"
#include "updates/TFileError.h"
#include "updates/TUpdateInformation.h"
#include "updates/UpdateSignature.h"
#include "updates/WebRequests.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

bool isSignedArchive(const QString &archive, const QString &signature, const QByteArray &publicKey)
{
    QFile file(archive);
    return file.open(QIODevice::ReadOnly) && IsSignedBy(file.readAll(), signature, publicKey);
}

} // namespace

TSelfUpdater::TSelfUpdater(TUpdateSurroundings surroundings)
    : FSurroundings(std::move(surroundings))
{
}

quint16 TSelfUpdater::DoUpdate(const TUpdateRequest &request, const TOfferProc &showUpdate)
{
    FRequest = request;
    const TWebTextResult answer = WebGetText(request.VersionURL, int(FSurroundings.InformationLimit.count()));
    if (!answer.Ok)
        return urUnreachable;
    const TUpdateInformation information = TUpdateInformation::Parse(answer.Text);
    if (!information.OffersNewerThan(request.Version))
        return urNotNewer;
    FSignature = information.Signature;

    const TUpdateOffer offer { information.Version, information.Description, request.ProductURL, request.ProductURL,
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
    // Under a fixed name in the shared temporary folder, another local user could have put a
    // file or a link there first.
    QTemporaryDir folder(FSurroundings.TempFolder + QStringLiteral("vantelo-update-XXXXXX"));
    if (!folder.isValid())
        throw TFileError(
            QStringLiteral("Cannot create a folder in \"%1\". %2").arg(FSurroundings.TempFolder, folder.errorString()));
    const bool started = DownloadCheckAndStart(folder.path() + u'/');
    // The started program copies itself from there; a failed update leaves nothing behind.
    folder.setAutoRemove(!started);
    if (!started && FFailureProc)
        FFailureProc();
    return started;
}

bool TSelfUpdater::DownloadCheckAndStart(const QString &folder) const
{
    const QString archive = folder + FRequest.SetupName;
    if (!WebDownloadFile(FRequest.SetupURL, archive, FProgressProc, FCancelProc))
        return false;
    if (!isSignedArchive(archive, FSignature, FSurroundings.PublicKey)) {
        QFile::remove(archive);
        return false;
    }
    const QString program = ExtractProgramFile(archive);
    return !program.isEmpty() && QFileInfo(program).isFile()
        && FSurroundings.Launcher.Launch(program, FRequest.ProgramPath, [this] {
               if (FProgressProc)
                   FProgressProc(100);
           });
}
