/*
 * Plays a raw-socket server on a loopback port that accepts one connection on a worker thread and
 * then misbehaves as chosen. The constructor binds, listens and starts Serve. Serve waits up to
 * SafetyLimit for a client and hands the connection to Misbehave, which records in FClientGaveUp
 * whether the client went first. ClientGaveUp joins that thread before reading the flag, so it
 * returns only once the exchange is over. The destructor shuts the listener down before joining
 * and closing it.
 */
#include "TMisbehavingServer.h"

#include <QByteArray>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string_view>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int PollSliceMs = 20;

bool sendAll(int connection, std::string_view bytes)
{
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed client into an error (false) instead of a SIGPIPE
        // that would end the test process.
        const ssize_t sent = send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        bytes.remove_prefix(size_t(sent));
    }
    return true;
}

// Reads and drops what the client sends; false once it has closed the connection.
bool clientStillThere(int connection, int waitMs)
{
    pollfd watched { connection, POLLIN, 0 };
    // A timeout counts as still there, since silence is not a close. Once readable, a recv
    // returning 0 (orderly close) or an error means the client went.
    if (poll(&watched, 1, waitMs) <= 0)
        return true;
    char buffer[4096];
    return recv(connection, buffer, sizeof buffer, MSG_DONTWAIT) > 0;
}

} // namespace

TMisbehavingServer::TMisbehavingServer(TBehaviour behaviour)
    : FBehaviour(behaviour)
    , FListener(socket(AF_INET, SOCK_STREAM, 0))
{
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The zeroed port lets the kernel pick a free one, and getsockname reads it back. If any step
    // fails, FPort stays 0.
    if (bind(FListener, reinterpret_cast<sockaddr *>(&address), length) == 0 && listen(FListener, 4) == 0
        && getsockname(FListener, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        FPort = ntohs(address.sin_port);
    FThread = std::thread([this] { Serve(); });
}

TMisbehavingServer::~TMisbehavingServer()
{
    shutdown(FListener, SHUT_RDWR);
    if (FThread.joinable())
        FThread.join();
    close(FListener);
}

QString TMisbehavingServer::Url() const
{
    const char *scheme = FBehaviour == TBehaviour::NeverHandshakes ? "https" : "http";
    return QStringLiteral("%1://127.0.0.1:%2/vantelo.inf").arg(QLatin1StringView(scheme)).arg(FPort);
}

bool TMisbehavingServer::ClientGaveUp()
{
    if (FThread.joinable())
        FThread.join();
    return FClientGaveUp;
}

void TMisbehavingServer::Serve()
{
    pollfd waiting { FListener, POLLIN, 0 };
    // No client within SafetyLimit: return, leaving FClientGaveUp false.
    if (poll(&waiting, 1, int(std::chrono::milliseconds(SafetyLimit).count())) <= 0)
        return;
    const int connection = accept(FListener, nullptr, nullptr);
    if (connection < 0)
        return;
    Misbehave(connection);
    close(connection);
}

void TMisbehavingServer::Misbehave(int connection)
{
    const Clock::time_point end = Clock::now() + SafetyLimit;
    // Heard only once the request is in, so that the head does not cross it.
    if (FBehaviour != TBehaviour::NeverHandshakes)
        clientStillThere(connection, 1000);
    const QByteArray piece(16 * 1024, 'z');
    bool there = true;
    switch (FBehaviour) {
    case TBehaviour::NeverHandshakes:
        while (there && Clock::now() < end)
            there = clientStillThere(connection, PollSliceMs);
        break;
    case TBehaviour::Stalls:
        there = sendAll(connection, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\nversion=3.1");
        while (there && Clock::now() < end)
            there = clientStillThere(connection, PollSliceMs);
        break;
    case TBehaviour::Trickles:
        there = sendAll(connection, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        // A 100 ms poll before each one-byte send gives at most about ten bytes a second. The loop
        // ends as soon as either the poll or the send finds the client gone.
        while (there && Clock::now() < end)
            there = clientStillThere(connection, 100) && sendAll(connection, "v");
        break;
    case TBehaviour::StreamsWithoutEnd:
    case TBehaviour::AnnouncesATerabyte:
        there = sendAll(connection,
            FBehaviour == TBehaviour::StreamsWithoutEnd ? "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"
                                                        : "HTTP/1.1 200 OK\r\nContent-Length: 1099511627776\r\n\r\n");
        while (there && Clock::now() < end)
            there = sendAll(connection, std::string_view(piece.constData(), size_t(piece.size())));
        break;
    }
    // there becomes false only when a send failed or the client closed. Running out SafetyLimit
    // leaves it true, so ClientGaveUp then reports false.
    FClientGaveUp = !there;
}
