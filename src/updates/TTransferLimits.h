#pragma once

#include <QtGlobal>

#include <chrono>

// Bounds on one web exchange, so that no server, however slow, silent or talkative, holds the
// program or fills its memory or disk. Zero means no bound.
struct TTransferLimits
{
    // Name resolution, the TCP connection and the TLS handshake together.
    std::chrono::milliseconds Connect { 10000 };
    // The whole exchange.
    std::chrono::milliseconds Total { 0 };
    // The exchange fails when fewer than LowSpeedBytes a second arrive, on average, for
    // LowSpeedTime: a byte now and then does not keep it going.
    qint64 LowSpeedBytes = 0;
    std::chrono::seconds LowSpeedTime { 0 };
    // The most body bytes taken; an answer that announces more fails before its body is read.
    qint64 MaxBytes = 0;
};
