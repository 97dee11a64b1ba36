#pragma once

#include "updates/TFormField.h"
#include "updates/TTransferLimits.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>

#include <curl/curl.h>

// One HTTP request over its own libcurl handle: no cookies, no connection reuse, no cache
// survive it. Redirects are not followed, and only a 2xx answer counts as success; TLS
// certificates and host names are checked as libcurl does by default.
class TCurlTransfer
{
public:
    // Receives the body piece by piece as it arrives; returning false stops the transfer.
    using TBodySink = std::function<bool(QByteArrayView piece)>;

    explicit TCurlTransfer(const QString &address);
    ~TCurlTransfer();
    TCurlTransfer(const TCurlTransfer &) = delete;
    TCurlTransfer &operator=(const TCurlTransfer &) = delete;

    void SetLimits(const TTransferLimits &limits);
    // Another thread may set stop to end the transfer, which then fails. libcurl looks at it
    // at least about once a second, also while connecting or while no data comes.
    void SetStopFlag(const std::atomic<bool> *stop);
    // Turns the request into a POST of a multipart/form-data body (RFC 7578): the text fields
    // in order, then the file under its own name, with a content type libcurl chooses from its
    // extension. libcurl reads the file while it sends. False when the file cannot be read.
    bool SetFormPost(const QList<TFormField> &fields, const QString &fileFieldName, const QString &filePath);

    // Sends the request; true when it completed with a 2xx status and the sink took every piece.
    // An exception thrown by the sink stops the transfer and is rethrown here.
    bool Perform(const TBodySink &sink);

    // The body length the server announced, 0 when it announced none.
    qint64 AnnouncedLength() const;

private:
    struct THandleDeleter
    {
        void operator()(CURL *handle) const;
    };
    struct TMimeDeleter
    {
        void operator()(curl_mime *mime) const;
    };

    static size_t ReceiveBody(char *data, size_t size, size_t count, void *self);
    static int ReportTransfer(void *self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
    bool HasSuccessStatus() const;
    bool TakeBody(QByteArrayView piece);
    bool IsStopped() const;

    // Before the handle, so that it goes after it: libcurl wants a form freed only once the
    // handle that sends it is gone.
    std::unique_ptr<curl_mime, TMimeDeleter> FForm;
    std::unique_ptr<CURL, THandleDeleter> FHandle;
    QByteArray FAddress;
    const TBodySink *FSink = nullptr;
    std::exception_ptr FSinkError;
    qint64 FMaxBytes = 0;
    qint64 FReceived = 0;
    const std::atomic<bool> *FStop = nullptr;
};
