#include "updates/WebRequests.h"

#include "helpers/CodePage.h"
#include "updates/DownloadPercent.h"
#include "updates/TCurlTransfer.h"
#include "updates/TFileError.h"

#include <QFile>

namespace {

TWebTextResult FetchText(TCurlTransfer &transfer)
{
    QByteArray body;
    const bool ok = transfer.Perform([&body](QByteArrayView piece) {
        body.append(piece);
        return true;
    });
    if (!ok)
        return {};
    return { true, DecodeSystemAnsi(body) };
}

// The file a download writes into. Unless the download keeps it, it is deleted when this object
// goes, also when a callback throws.
class TDownloadTarget
{
public:
    explicit TDownloadTarget(const QString &path)
        : FFile(path)
    {
        if (!FFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw TFileError::CannotCreate(FFile);
    }
    ~TDownloadTarget()
    {
        if (!FKept)
            FFile.remove();
    }
    TDownloadTarget(const TDownloadTarget &) = delete;
    TDownloadTarget &operator=(const TDownloadTarget &) = delete;

    bool Write(QByteArrayView piece) { return FFile.write(piece.data(), piece.size()) == piece.size(); }

    // Closes the file and keeps it when everything reached the disk.
    bool Keep()
    {
        FKept = FFile.flush();
        FFile.close();
        return FKept;
    }

private:
    QFile FFile;
    bool FKept = false;
};

} // namespace

TWebTextResult WebGetText(const QString &address, int readTimeoutMs)
{
    TCurlTransfer transfer(address);
    if (readTimeoutMs > 0)
        transfer.SetInactivityLimit(std::chrono::milliseconds(readTimeoutMs));
    return FetchText(transfer);
}

bool WebDownloadFile(const QString &address, const QString &targetPath, const TUpdateProgressProc &progress,
    const TUpdateCancelProc &cancel)
{
    TDownloadTarget target(targetPath);
    bool carryOn = true;
    qint64 received = 0;
    TCurlTransfer transfer(address);
    const bool completed = transfer.Perform([&](QByteArrayView piece) {
        if (!target.Write(piece))
            return false;
        received += piece.size();
        if (progress)
            progress(DownloadPercent(received, transfer.AnnouncedLength()));
        if (cancel && cancel())
            carryOn = false;
        return carryOn;
    });
    return completed && carryOn && target.Keep();
}

TWebTextResult WebPostMultipart(
    const QString &address, const QList<TFormField> &fields, const QString &fileFieldName, const QString &filePath)
{
    TCurlTransfer transfer(address);
    if (!transfer.SetFormPost(fields, fileFieldName, filePath))
        return {};
    return FetchText(transfer);
}
