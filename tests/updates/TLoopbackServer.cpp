/*
 * Runs an httplib server on a loopback port on its own thread. The constructor picks plain HTTP or
 * TLS, the test adds routes, and Start binds, then waits until the server listens. The destructor
 * first releases any handler blocked in WaitUntilReleased, then stops the server and joins the
 * thread.
 */
#include "TLoopbackServer.h"

#include <chrono>

TLoopbackServer::TLoopbackServer()
    : FServer(std::make_unique<httplib::Server>())
    , FScheme(QStringLiteral("http"))
{
}

TLoopbackServer::TLoopbackServer(const QString &certificatePath, const QString &keyPath)
    : FServer(std::make_unique<httplib::SSLServer>(
        certificatePath.toLocal8Bit().constData(), keyPath.toLocal8Bit().constData()))
    , FScheme(QStringLiteral("https"))
{
}

TLoopbackServer::~TLoopbackServer()
{
    {
        const std::lock_guard lock(FMutex);
        // Set under the mutex so that a handler cannot test the flag, miss this change and then
        // sleep through the notification.
        FReleased = true;
    }
    FReleasedChanged.notify_all();
    // Released before stopping, so a handler still in WaitUntilReleased returns at once instead of
    // after its 20-second limit.
    FServer->stop();
    if (FThread.joinable())
        FThread.join();
}

void TLoopbackServer::Start()
{
    FServer->set_keep_alive_timeout(1);
    FServer->set_pre_routing_handler([this](const httplib::Request &, httplib::Response &) {
        ++FRequests;
        return httplib::Server::HandlerResponse::Unhandled;
    });
    FPort = FServer->bind_to_any_port("127.0.0.1");
    FThread = std::thread([this] {
        FServer->listen_after_bind();
        FListenEnded = true;
    });
    // Also ends if listen_after_bind has already returned, for example after a failure, so Start
    // cannot spin for ever.
    while (!FServer->is_running() && !FListenEnded)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

QString TLoopbackServer::Url(const QString &path) const
{
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(FScheme).arg(FPort).arg(path);
}

void TLoopbackServer::WaitUntilReleased()
{
    std::unique_lock lock(FMutex);
    FReleasedChanged.wait_for(lock, std::chrono::seconds(20), [this] { return FReleased; });
}
