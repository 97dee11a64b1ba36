#include "updates/WebRequests.h"

#include "helpers/CodePage.h"
#include "updates/DownloadPercent.h"
#include "updates/TCurlTransfer.h"
#include "updates/TFileError.h"

#include <QCryptographicHash>
#include <QFile>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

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

// Runs a transfer on a thread of its own and hands what arrives, piece by piece, to the thread
// that waits for it. Whatever way the owner leaves (also by an exception from a callback), the
// transfer is stopped and the thread joined before the owner's objects go.
class TBackgroundTransfer
{
public:
    // How much had arrived after a piece, and the length the server announced.
    struct TArrival
    {
        qint64 Received;
        qint64 Announced;
    };

    // sink runs on the transfer's thread.
    TBackgroundTransfer(TCurlTransfer &transfer, TCurlTransfer::TBodySink sink)
        : FSink(std::move(sink))
    {
        transfer.SetStopFlag(&FStop);
        FThread = std::thread([this, &transfer] { Run(transfer); });
    }
    ~TBackgroundTransfer()
    {
        FStop = true;
        if (FThread.joinable())
            FThread.join();
    }
    TBackgroundTransfer(const TBackgroundTransfer &) = delete;
    TBackgroundTransfer &operator=(const TBackgroundTransfer &) = delete;

    // Waits up to interval for pieces or the end, and takes the pieces that came. ended is set
    // once the transfer has ended and every piece has been taken.
    QList<TArrival> Wait(std::chrono::milliseconds interval, bool &ended)
    {
        std::unique_lock lock(FMutex);
        FChanged.wait_for(lock, interval, [this] { return FEnded || !FArrivals.isEmpty(); });
        ended = FEnded;
        return std::exchange(FArrivals, {});
    }
    void Stop() { FStop = true; }
    // Waits for the end: whether the transfer completed; rethrows what the sink threw.
    bool Finish()
    {
        FThread.join();
        if (FError)
            std::rethrow_exception(FError);
        return FCompleted;
    }

private:
    void Run(TCurlTransfer &transfer)
    {
        qint64 received = 0;
        try {
            FCompleted = transfer.Perform([this, &transfer, &received](QByteArrayView piece) {
                if (!FSink(piece))
                    return false;
                received += piece.size();
                const std::lock_guard lock(FMutex);
                FArrivals.append({ received, transfer.AnnouncedLength() });
                FChanged.notify_all();
                return true;
            });
        } catch (...) {
            FError = std::current_exception();
        }
        const std::lock_guard lock(FMutex);
        FEnded = true;
        FChanged.notify_all();
    }

    TCurlTransfer::TBodySink FSink;
    std::atomic<bool> FStop { false };
    std::mutex FMutex;
    std::condition_variable FChanged;
    QList<TArrival> FArrivals;
    bool FEnded = false;
    bool FCompleted = false;
    std::exception_ptr FError;
    std::thread FThread;
};

} // namespace

TWebTextResult WebGetText(const QString &address, const TTransferLimits &limits)
{
    TCurlTransfer transfer(address);
    transfer.SetLimits(limits);
    return FetchText(transfer);
}

bool WebDownloadFile(const QString &address, const QString &targetPath, const TTransferLimits &limits,
    const TUpdateProgressProc &progress, const TUpdateCancelProc &cancel, QByteArray *sha256)
{
    TDownloadTarget target(targetPath);
    QCryptographicHash digest(QCryptographicHash::Sha256);
    TCurlTransfer transfer(address);
    transfer.SetLimits(limits);
    bool carryOn = true;
    bool completed = false;
    {
        TBackgroundTransfer background(transfer, [&target, &digest](QByteArrayView piece) {
            if (!target.Write(piece))
                return false;
            digest.addData(piece);
            return true;
        });
        const auto askToStop = [&] {
            if (cancel && cancel()) {
                carryOn = false;
                background.Stop();
            }
        };
        // Every piece is reported and asked about, as it came, and the question is also asked
        // when nothing came for a while.
        for (bool ended = false; !ended && carryOn;) {
            const QList<TBackgroundTransfer::TArrival> arrivals = background.Wait(DownloadPollInterval, ended);
            for (const TBackgroundTransfer::TArrival &arrival : arrivals) {
                if (progress)
                    progress(DownloadPercent(arrival.Received, arrival.Announced));
                askToStop();
                if (!carryOn)
                    break;
            }
            if (arrivals.isEmpty() && !ended)
                askToStop();
        }
        completed = background.Finish();
    }
    if (sha256)
        *sha256 = digest.result();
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
