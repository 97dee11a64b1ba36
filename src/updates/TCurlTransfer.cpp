#include "updates/TCurlTransfer.h"

#include <QFile>

namespace {

// libcurl wants its global set-up done once before the first handle and undone at exit.
class TCurlLibrary
{
public:
    TCurlLibrary() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~TCurlLibrary() { curl_global_cleanup(); }
    TCurlLibrary(const TCurlLibrary &) = delete;
    TCurlLibrary &operator=(const TCurlLibrary &) = delete;
};

CURL *NewHandle()
{
    static const TCurlLibrary library;
    return curl_easy_init();
}

} // namespace

void TCurlTransfer::THandleDeleter::operator()(CURL *handle) const { curl_easy_cleanup(handle); }

void TCurlTransfer::TMimeDeleter::operator()(curl_mime *mime) const { curl_mime_free(mime); }

TCurlTransfer::TCurlTransfer(const QString &address)
    : FHandle(NewHandle())
    , FAddress(address.toUtf8())
{
    CURL *handle = FHandle.get();
    curl_easy_setopt(handle, CURLOPT_URL, FAddress.constData());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &TCurlTransfer::ReceiveBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
}

TCurlTransfer::~TCurlTransfer() = default;

void TCurlTransfer::SetLimits(const TTransferLimits &limits)
{
    CURL *handle = FHandle.get();
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, long(limits.Connect.count()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, long(limits.Total.count()));
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, long(limits.LowSpeedBytes));
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, long(limits.LowSpeedTime.count()));
    // libcurl refuses an answer that announces more; one that announces nothing is counted here.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.MaxBytes));
    FMaxBytes = limits.MaxBytes;
}

void TCurlTransfer::SetStopFlag(const std::atomic<bool> *stop)
{
    FStop = stop;
    CURL *handle = FHandle.get();
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &TCurlTransfer::ReportTransfer);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this);
}

bool TCurlTransfer::SetFormPost(const QList<TFormField> &fields, const QString &fileFieldName, const QString &filePath)
{
    if (!FHandle)
        return false;
    // libcurl copies every name and value it is given; names are percent-escaped as browsers do.
    FForm.reset(curl_mime_init(FHandle.get()));
    for (const TFormField &field : fields) {
        curl_mimepart *part = curl_mime_addpart(FForm.get());
        const QByteArray value = field.Value.toUtf8();
        curl_mime_name(part, field.Name.toUtf8().constData());
        curl_mime_data(part, value.constData(), size_t(value.size()));
    }
    curl_mimepart *file = curl_mime_addpart(FForm.get());
    curl_mime_name(file, fileFieldName.toUtf8().constData());
    // Also names the part after the file and checks that the file can be read.
    if (curl_mime_filedata(file, QFile::encodeName(filePath).constData()) != CURLE_OK)
        return false;
    curl_easy_setopt(FHandle.get(), CURLOPT_MIMEPOST, FForm.get());
    return true;
}

bool TCurlTransfer::Perform(const TBodySink &sink)
{
    if (!FHandle)
        return false;
    FSink = &sink;
    FSinkError = nullptr;
    FReceived = 0;
    const CURLcode result = curl_easy_perform(FHandle.get());
    FSink = nullptr;
    if (FSinkError)
        std::rethrow_exception(FSinkError);
    return result == CURLE_OK && HasSuccessStatus();
}

qint64 TCurlTransfer::AnnouncedLength() const
{
    curl_off_t length = -1;
    curl_easy_getinfo(FHandle.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    return length > 0 ? qint64(length) : 0;
}

bool TCurlTransfer::HasSuccessStatus() const
{
    long status = 0;
    curl_easy_getinfo(FHandle.get(), CURLINFO_RESPONSE_CODE, &status);
    return status >= 200 && status < 300;
}

size_t TCurlTransfer::ReceiveBody(char *data, size_t size, size_t count, void *self)
{
    const size_t length = size * count;
    // Any value other than the length handed in makes libcurl stop and close the connection.
    return static_cast<TCurlTransfer *>(self)->TakeBody(QByteArrayView(data, qsizetype(length))) ? length : 0;
}

bool TCurlTransfer::TakeBody(QByteArrayView piece)
{
    // The body of an error or redirect answer is nobody's business: stop before the sink sees it.
    if (!HasSuccessStatus() || IsStopped())
        return false;
    FReceived += piece.size();
    if (FMaxBytes > 0 && FReceived > FMaxBytes)
        return false;
    try {
        return (*FSink)(piece);
    } catch (...) {
        // Exceptions must not unwind through libcurl's C frames.
        FSinkError = std::current_exception();
        return false;
    }
}

int TCurlTransfer::ReportTransfer(void *self, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // A non-zero value aborts the transfer with CURLE_ABORTED_BY_CALLBACK.
    return static_cast<TCurlTransfer *>(self)->IsStopped() ? 1 : 0;
}

bool TCurlTransfer::IsStopped() const { return FStop && FStop->load(); }
