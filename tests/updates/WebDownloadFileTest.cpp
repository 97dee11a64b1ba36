/*
 * Runs WebDownloadFile against a TLoopbackServer on the local machine and checks the written file,
 * the progress positions and the cancel questions. The fixture's Download passes two callbacks:
 * one appends each reported position to FPositions, the other counts calls in FCancelQuestions and
 * returns true on call number FCancelAtQuestion. Each test registers its route before Start.
 * Afterwards the target file must be whole on success and absent after a failure, a cancel or a
 * thrown exception.
 */
#include "TLoopbackServer.h"

#include "updates/TFileError.h"
#include "updates/WebRequests.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// 300000 bytes cycling through the 23 letters A to W, so a misplaced or repeated piece changes the
// bytes and fails the comparison.
const std::string Body = [] {
    std::string body;
    for (int i = 0; i < 300000; ++i)
        body += char('A' + i % 23);
    return body;
}();

// 16384 bytes per write, so a 300000-byte body goes out in 19 pieces and progress is reported
// several times.
constexpr size_t Piece = 16 * 1024;

// Sends the body in pieces, announcing its length.
void SendWithLength(httplib::Response &response, const std::string &body, size_t announced)
{
    response.set_content_provider(
        announced, "application/zip", [&body](size_t offset, size_t, httplib::DataSink &sink) {
            // offset is the number of bytes already sent, and min keeps the last piece inside the
            // body. For example, at offset 294912 it writes 5088 bytes.
            return sink.write(body.data() + offset, std::min(Piece, body.size() - offset));
        });
}

class WebDownloadFileTest : public testing::Test
{
protected:
    QString Target() const { return FFolder.filePath(u"Vantelo.zip"_s); }

    bool Download(const QString &path)
    {
        return WebDownloadFile(
            FServer.Url(path), Target(), {}, [this](int position) { FPositions.push_back(position); },
            [this] {
                ++FCancelQuestions;
                // FCancelAtQuestion starts at -1, which the count never reaches, so no download is
                // cancelled unless a test sets it.
                return FCancelAtQuestion == FCancelQuestions;
            });
    }

    QByteArray TargetBytes() const
    {
        QFile file(Target());
        // A missing file also yields an empty array, so tests that must tell the two apart use
        // QFile::exists.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TLoopbackServer FServer;
    QTemporaryDir FFolder;
    std::vector<int> FPositions;
    int FCancelQuestions = 0;
    int FCancelAtQuestion = -1;
};

TEST_F(WebDownloadFileTest, WritesTheBodyAndReportsRisingProgress)
{
    FServer.Routes().Get("/vantelo.zip",
        [](const httplib::Request &, httplib::Response &response) { SendWithLength(response, Body, Body.size()); });
    FServer.Start();
    // Routes match on the path alone, so the query string does not change which handler answers.
    ASSERT_TRUE(Download(u"/vantelo.zip?version=3.0.9.0"_s));
    EXPECT_EQ(TargetBytes(), QByteArray::fromStdString(Body));
    ASSERT_FALSE(FPositions.empty());
    // Positions must never fall, must start below 100 and must end at exactly 100. The cancel
    // callback must be asked at least once per reported position.
    EXPECT_TRUE(std::is_sorted(FPositions.begin(), FPositions.end()));
    EXPECT_GE(FPositions.front(), 0);
    EXPECT_LT(FPositions.front(), 100);
    EXPECT_EQ(FPositions.back(), 100);
    EXPECT_GE(FCancelQuestions, int(FPositions.size())) << "every piece asks whether to stop";
}

TEST_F(WebDownloadFileTest, ReportsOneHundredThroughoutWhenNoLengthIsAnnounced)
{
    FServer.Routes().Get("/vantelo.zip", [](const httplib::Request &, httplib::Response &response) {
        // A chunked answer announces no length, so no share can be computed and every report must
        // be 100.
        response.set_chunked_content_provider("application/zip", [](size_t offset, httplib::DataSink &sink) {
            // The server passes the number of bytes sent so far, and once it equals the body size
            // the stream is closed with done.
            if (offset == Body.size()) {
                sink.done();
                return true;
            }
            return sink.write(Body.data() + offset, std::min(Piece, Body.size() - offset));
        });
    });
    FServer.Start();
    ASSERT_TRUE(Download(u"/vantelo.zip"_s));
    EXPECT_EQ(TargetBytes(), QByteArray::fromStdString(Body));
    // More than one report shows that progress is called per piece and not only at the end.
    ASSERT_GT(FPositions.size(), 1u);
    EXPECT_TRUE(std::all_of(FPositions.begin(), FPositions.end(), [](int position) { return position == 100; }));
}

TEST_F(WebDownloadFileTest, TakesNoMoreThanTheAnnouncedLengthWhenTheServerSendsMore)
{
    // The client reads a body of announced length exactly, so what follows it never counts as
    // received data and the progress cannot overshoot.
    const size_t announced = Body.size() / 3;
    FServer.Routes().Get("/vantelo.zip", [announced](const httplib::Request &, httplib::Response &response) {
        // Each call writes the whole body whatever the offset, so 300000 bytes are offered against
        // an announced 100000. Only the first 100000 may land in the file.
        response.set_content_provider(announced, "application/zip",
            [](size_t, size_t, httplib::DataSink &sink) { return sink.write(Body.data(), Body.size()); });
    });
    FServer.Start();
    EXPECT_TRUE(Download(u"/vantelo.zip"_s));
    EXPECT_EQ(TargetBytes(), QByteArray::fromStdString(Body.substr(0, announced)));
    ASSERT_FALSE(FPositions.empty());
    EXPECT_TRUE(std::is_sorted(FPositions.begin(), FPositions.end()));
    EXPECT_EQ(FPositions.back(), 100);
}

TEST_F(WebDownloadFileTest, CancelStopsTheTransferAndDeletesTheFile)
{
    // Outlives the server thread, which may still be sending when the test ends.
    static const std::string large(8 * 1024 * 1024, 'z');
    FServer.Routes().Get("/vantelo.zip",
        [](const httplib::Request &, httplib::Response &response) { SendWithLength(response, large, large.size()); });
    FServer.Start();
    // Returning true on the second question must stop the transfer. A count of exactly 2 shows
    // nothing was asked after that, and the 8 MiB body keeps the server from finishing first.
    FCancelAtQuestion = 2;
    EXPECT_FALSE(Download(u"/vantelo.zip"_s));
    EXPECT_EQ(FCancelQuestions, 2) << "the transfer went on after the cancel";
    EXPECT_FALSE(QFile::exists(Target()));
}

TEST_F(WebDownloadFileTest, AServerThatClosesEarlyLeavesNoFile)
{
    FServer.Routes().Get("/vantelo.zip", [](const httplib::Request &, httplib::Response &response) {
        response.set_content_provider(
            Body.size(), "application/zip", [](size_t offset, size_t, httplib::DataSink &sink) {
                // Writes full pieces only while the offset is below half the body, then returns
                // false. Pieces start at 0, 16384 and so on up to 147456, so 163840 of the
                // announced 300000 bytes arrive before the server gives up.
                return offset < Body.size() / 2 && sink.write(Body.data() + offset, Piece);
            });
    });
    FServer.Start();
    EXPECT_FALSE(Download(u"/vantelo.zip"_s));
    EXPECT_FALSE(QFile::exists(Target()));
}

class WebDownloadFileStatus : public WebDownloadFileTest, public testing::WithParamInterface<int>
{
};

TEST_P(WebDownloadFileStatus, FailsLeavingNoFileAndNoProgress)
{
    const int status = GetParam();
    // Each status comes with a body and a Location pointing elsewhere. A request count of 1 shows
    // the redirect was not followed, and the empty progress shows the body was not taken as the
    // download.
    FServer.Routes().Get("/vantelo.zip", [status, this](const httplib::Request &, httplib::Response &response) {
        response.status = status;
        response.set_header("Location", FServer.Url(u"/moved.zip"_s).toStdString());
        response.set_content(Body, "text/html");
    });
    FServer.Start();
    EXPECT_FALSE(Download(u"/vantelo.zip"_s));
    EXPECT_FALSE(QFile::exists(Target()));
    EXPECT_TRUE(FPositions.empty());
    EXPECT_EQ(FServer.Requests(), 1);
}

// Two redirect statuses and two error statuses.
INSTANTIATE_TEST_SUITE_P(Statuses, WebDownloadFileStatus, testing::Values(302, 307, 404, 500));

TEST_F(WebDownloadFileTest, ReplacesAnExistingFile)
{
    {
        QFile stale(Target());
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        // The stale file is twice the size of the body, so writing over it without truncating
        // would leave its tail behind the new content.
        stale.write(QByteArray(Body.size() * 2, 's'));
    }
    const std::string small("new archive");
    FServer.Routes().Get("/vantelo.zip", [&small](const httplib::Request &, httplib::Response &response) {
        response.set_content(small, "application/zip");
    });
    FServer.Start();
    ASSERT_TRUE(Download(u"/vantelo.zip"_s));
    EXPECT_EQ(TargetBytes(), QByteArray("new archive"));
}

TEST_F(WebDownloadFileTest, RaisesBeforeAnyRequestWhenTheFileCannotBeCreated)
{
    FServer.Routes().Get("/vantelo.zip", [](const httplib::Request &, httplib::Response &response) {
        response.set_content("archive", "application/zip");
    });
    FServer.Start();
    const QString target = FFolder.filePath(u"missing-folder/Vantelo.zip"_s);
    // The target's folder does not exist, so creating the file fails and TFileError is thrown
    // before the server sees a request. The empty callbacks are never reached.
    EXPECT_THROW(WebDownloadFile(FServer.Url(u"/vantelo.zip"_s), target, {}, {}, {}), TFileError);
    EXPECT_EQ(FServer.Requests(), 0);
}

TEST_F(WebDownloadFileTest, AnExceptionFromACallbackReachesTheCallerAndLeavesNoFile)
{
    FServer.Routes().Get("/vantelo.zip",
        [](const httplib::Request &, httplib::Response &response) { SendWithLength(response, Body, Body.size()); });
    FServer.Start();
    // The progress callback throws on its first call. The exception must reach the caller with its
    // own type, and the partly written file must be removed.
    const auto throwing = [](int) { throw std::runtime_error("window gone"); };
    EXPECT_THROW(WebDownloadFile(FServer.Url(u"/vantelo.zip"_s), Target(), {}, throwing, {}), std::runtime_error);
    EXPECT_FALSE(QFile::exists(Target()));
}

} // namespace
