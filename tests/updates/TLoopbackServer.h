#pragma once

#include <QString>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <httplib.h>

// An HTTP or HTTPS server on 127.0.0.1 at a free port, running on its own thread while the test
// talks to it. Routes are added before Start().
class TLoopbackServer
{
public:
    TLoopbackServer();
    // HTTPS with the certificate and key in these PEM files.
    TLoopbackServer(const QString &certificatePath, const QString &keyPath);
    ~TLoopbackServer();
    TLoopbackServer(const TLoopbackServer &) = delete;
    TLoopbackServer &operator=(const TLoopbackServer &) = delete;

    httplib::Server &Routes() { return *FServer; }
    void Start();

    QString Url(const QString &path) const;
    // Requests that reached routing (a failed TLS handshake does not).
    int Requests() const { return FRequests; }

    // Called from a handler to play a server that has stopped sending: it returns when the test
    // ends, or after a safety limit so that a broken test cannot hang.
    void WaitUntilReleased();

private:
    std::unique_ptr<httplib::Server> FServer;
    QString FScheme;
    int FPort = -1;
    std::thread FThread;
    std::atomic<int> FRequests { 0 };
    std::atomic<bool> FListenEnded { false };
    std::mutex FMutex;
    std::condition_variable FReleasedChanged;
    bool FReleased = false;
};
