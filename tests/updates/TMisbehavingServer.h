#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

// A web server on 127.0.0.1 that takes one connection and then misbehaves in one of the ways a
// hostile or broken server can, until the client gives up or a safety limit passes, so that a
// client without limits fails its test instead of hanging it.
class TMisbehavingServer
{
public:
    enum class TBehaviour
    {
        // Never answers the TLS handshake (or anything else).
        NeverHandshakes,
        // Sends the head and a few bytes of a long body, then nothing.
        Stalls,
        // Sends the body a byte every 100 ms, for ever.
        Trickles,
        // Sends a body without a length, as fast as it can, for ever.
        StreamsWithoutEnd,
        // Announces a body of a terabyte and sends it as fast as it can.
        AnnouncesATerabyte,
    };

    static constexpr std::chrono::seconds SafetyLimit { 20 };

    explicit TMisbehavingServer(TBehaviour behaviour);
    ~TMisbehavingServer();
    TMisbehavingServer(const TMisbehavingServer &) = delete;
    TMisbehavingServer &operator=(const TMisbehavingServer &) = delete;

    // "https" for a server that never handshakes, "http" otherwise.
    QString Url() const;
    // Once the client has gone: whether it went before the safety limit, closing the connection.
    bool ClientGaveUp();

private:
    void Serve();
    void Misbehave(int connection);

    TBehaviour FBehaviour;
    int FListener = -1;
    int FPort = 0;
    std::atomic<bool> FClientGaveUp { false };
    std::thread FThread;
};
