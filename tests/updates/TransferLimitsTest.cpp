// Servers that would hold the program for ever, or fill its memory or disk, against the limits
// of an exchange. Each server gives up after a safety limit of its own, so that a client without
// limits fails these tests instead of hanging them.
#include "TMisbehavingServer.h"

#include "updates/WebRequests.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

using enum TMisbehavingServer::TBehaviour;

struct TLimitCase
{
    const char *Name;
    TMisbehavingServer::TBehaviour Behaviour;
    // Only the limit that the server runs into is set.
    TTransferLimits Limits;
};

void PrintTo(const TLimitCase &limit, std::ostream *stream) { *stream << limit.Name; }

TTransferLimits connectLimit()
{
    TTransferLimits limits;
    limits.Connect = 500ms;
    return limits;
}

TTransferLimits totalLimit()
{
    TTransferLimits limits;
    limits.Total = 1s;
    return limits;
}

TTransferLimits lowSpeedLimit()
{
    TTransferLimits limits;
    limits.LowSpeedBytes = 100;
    limits.LowSpeedTime = 1s;
    return limits;
}

TTransferLimits sizeLimit()
{
    TTransferLimits limits;
    limits.MaxBytes = 64 * 1024;
    return limits;
}

const auto Cases = testing::Values(TLimitCase { "HandshakePastTheConnectLimit", NeverHandshakes, connectLimit() },
    TLimitCase { "StallPastTheLowSpeedLimit", Stalls, lowSpeedLimit() },
    TLimitCase { "TricklePastTheLowSpeedLimit", Trickles, lowSpeedLimit() },
    TLimitCase { "TricklePastTheTotalLimit", Trickles, totalLimit() },
    TLimitCase { "EndlessStreamPastTheSizeLimit", StreamsWithoutEnd, sizeLimit() },
    TLimitCase { "TerabyteAnnouncedPastTheSizeLimit", AnnouncesATerabyte, sizeLimit() });

const auto CaseName = [](const testing::TestParamInfo<TLimitCase> &info) { return std::string(info.param.Name); };

class WebGetTextLimits : public testing::TestWithParam<TLimitCase>
{
};

TEST_P(WebGetTextLimits, GivesUpBeforeTheServerDoes)
{
    TMisbehavingServer server(GetParam().Behaviour);
    const TWebTextResult result = WebGetText(server.Url(), GetParam().Limits);
    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(result.Text.isEmpty());
    EXPECT_TRUE(server.ClientGaveUp());
}

INSTANTIATE_TEST_SUITE_P(Servers, WebGetTextLimits, Cases, CaseName);

class WebDownloadFileLimits : public testing::TestWithParam<TLimitCase>
{
protected:
    QTemporaryDir FFolder;
};

TEST_P(WebDownloadFileLimits, GivesUpBeforeTheServerDoesAndLeavesNoFile)
{
    TMisbehavingServer server(GetParam().Behaviour);
    const QString target = FFolder.filePath(u"Vantelo.zip"_s);
    EXPECT_FALSE(WebDownloadFile(server.Url(), target, GetParam().Limits, {}, {}));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(server.ClientGaveUp());
}

INSTANTIATE_TEST_SUITE_P(Servers, WebDownloadFileLimits, Cases, CaseName);

// The window asks to stop while no data comes at all: the question is asked all the same, on
// the waiting thread, while the transfer runs on another.
struct TStopCase
{
    const char *Name;
    TMisbehavingServer::TBehaviour Behaviour;
};

void PrintTo(const TStopCase &stop, std::ostream *stream) { *stream << stop.Name; }

class WebDownloadFileStop : public testing::TestWithParam<TStopCase>
{
};

TEST_P(WebDownloadFileStop, IsAskedAndHonouredWhileNoDataComes)
{
    TMisbehavingServer server(GetParam().Behaviour);
    QTemporaryDir folder;
    const QString target = folder.filePath(u"Vantelo.zip"_s);
    QThread *const asking = QThread::currentThread();
    int questions = 0;
    bool askedElsewhere = false;
    EXPECT_FALSE(WebDownloadFile(server.Url(), target, {}, {}, [&] {
        askedElsewhere = askedElsewhere || QThread::currentThread() != asking;
        return ++questions == 3;
    }));
    EXPECT_EQ(questions, 3);
    EXPECT_FALSE(askedElsewhere);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(server.ClientGaveUp());
}

INSTANTIATE_TEST_SUITE_P(Servers, WebDownloadFileStop,
    testing::Values(TStopCase { "DuringTheHandshake", NeverHandshakes }, TStopCase { "DuringAStall", Stalls }),
    [](const testing::TestParamInfo<TStopCase> &info) { return std::string(info.param.Name); });

} // namespace
