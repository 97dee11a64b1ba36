/*
 * Tests WebGetText, which fetches an address and returns a TWebTextResult holding Ok and the
 * decoded Text. Each test registers routes on a TLoopbackServer, starts it and calls WebGetText
 * with either default TTransferLimits or the short Quick limits. Every failure must report Ok
 * false with an empty Text. The cases cover decoding in the charset of scoped format settings,
 * refusal of redirects and error statuses, stalls, an unreachable server, schemes other than HTTP,
 * and an untrusted certificate.
 */
#include "TLoopbackServer.h"

#include "helpers/FormatSettings.h"
#include "updates/WebRequests.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// Fails an exchange within about a second once data stops coming.
const TTransferLimits Quick { std::chrono::seconds(1), {}, 1, std::chrono::seconds(1) };

class WebGetTextTest : public testing::Test
{
protected:
    TLoopbackServer FServer;
};

TEST_F(WebGetTextTest, ReturnsTheBody)
{
    FServer.Routes().Get("/vantelo.inf", [](const httplib::Request &, httplib::Response &response) {
        response.set_content("version=3.1\r\ndescription=Faster\r\n", "text/plain");
    });
    FServer.Start();
    const TWebTextResult result = WebGetText(FServer.Url(u"/vantelo.inf?version=3.0.9.0"_s), {});
    EXPECT_TRUE(result.Ok);
    // Text keeps the carriage returns exactly as the server sent them.
    EXPECT_EQ(result.Text, u"version=3.1\r\ndescription=Faster\r\n"_s);
}

struct TDecodingCase
{
    const char *Name;
    QByteArray Charset;
    QByteArray Body;
    const char16_t *Expected;
};

class WebGetTextDecoding : public WebGetTextTest, public testing::WithParamInterface<TDecodingCase>
{
};

TEST_P(WebGetTextDecoding, ReadsTheAnswerInTheSystemAnsiCodePage)
{
    const TDecodingCase &decoding = GetParam();
    // Copies the current settings and changes only Charset. Installing them in scoped makes
    // WebGetText decode with that charset for the rest of this test.
    TFormatSettings settings = FormatSettings();
    settings.Charset = decoding.Charset;
    const TScopedFormatSettings scoped(settings);
    FServer.Routes().Get("/text", [&decoding](const httplib::Request &, httplib::Response &response) {
        response.set_content(decoding.Body.toStdString(), "text/plain");
    });
    FServer.Start();
    EXPECT_EQ(WebGetText(FServer.Url(u"/text"_s), {}).Text, QString::fromUtf16(decoding.Expected));
}

// On ISO-8859-1 each UTF-8 byte becomes its own character, so each two-byte letter reads as two.
// On UTF-8 the same bytes read as one letter each. Bytes that are not valid UTF-8 are read as
// Windows-1252, so 0x80 becomes the euro sign.
INSTANTIATE_TEST_SUITE_P(Charsets, WebGetTextDecoding,
    testing::Values(
        // A single-byte system reads UTF-8 byte by byte, as the Windows program does.
        TDecodingCase { "utf8_answer_on_western_system", "ISO-8859-1",
            "Gr\xC3\xBC\xC3\x9F"
            "e",
            u"Gr\u00C3\u00BC\u00C3\u009F"
            "e" },
        TDecodingCase { "utf8_answer_on_utf8_system", "UTF-8",
            "Gr\xC3\xBC\xC3\x9F"
            "e",
            u"Gr\u00FC\u00DF"
            "e" },
        TDecodingCase { "windows1252_answer_on_utf8_system", "UTF-8",
            "Gr\xFC\xDF"
            "e \x80",
            u"Gr\u00FC\u00DF"
            "e \u20AC" }),
    [](const testing::TestParamInfo<TDecodingCase> &info) { return std::string(info.param.Name); });

class WebGetTextStatus : public WebGetTextTest, public testing::WithParamInterface<int>
{
};

TEST_P(WebGetTextStatus, FailsWithoutFollowingRedirects)
{
    const int status = GetParam();
    // Only the route named in Location sets this flag, so it stays false as long as WebGetText
    // does not follow the header.
    bool targetRequested = false;
    FServer.Routes().Get("/vantelo.inf", [status, this](const httplib::Request &, httplib::Response &response) {
        response.status = status;
        response.set_header("Location", FServer.Url(u"/moved.inf"_s).toStdString());
        response.set_content("version=9.9", "text/plain");
    });
    FServer.Routes().Get("/moved.inf", [&targetRequested](const httplib::Request &, httplib::Response &response) {
        targetRequested = true;
        response.set_content("version=9.9", "text/plain");
    });
    FServer.Start();
    const TWebTextResult result = WebGetText(FServer.Url(u"/vantelo.inf"_s), {});
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Text, QString());
    EXPECT_FALSE(targetRequested);
}

// Every redirect status plus client and server errors. Each answers with a body that must not
// reach Text.
INSTANTIATE_TEST_SUITE_P(Statuses, WebGetTextStatus, testing::Values(301, 302, 303, 307, 308, 400, 404, 500, 503));

TEST_F(WebGetTextTest, FailsWhenTheServerStopsSendingMidBody)
{
    FServer.Routes().Get("/stalls", [this](const httplib::Request &, httplib::Response &response) {
        response.set_chunked_content_provider("text/plain", [this](size_t offset, httplib::DataSink &sink) {
            // After the first 8 bytes the provider blocks in WaitUntilReleased, so the client sees
            // data stop mid-body. Quick's one-second limits must then fail the call.
            if (offset > 0) {
                FServer.WaitUntilReleased();
                return false;
            }
            return sink.write("version=", 8);
        });
    });
    FServer.Start();
    const TWebTextResult result = WebGetText(FServer.Url(u"/stalls"_s), Quick);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Text, QString());
}

TEST_F(WebGetTextTest, FailsWhenNoAnswerComes)
{
    FServer.Routes().Get(
        "/silent", [this](const httplib::Request &, httplib::Response &) { FServer.WaitUntilReleased(); });
    FServer.Start();
    EXPECT_FALSE(WebGetText(FServer.Url(u"/silent"_s), Quick).Ok);
}

TEST_F(WebGetTextTest, TheLowSpeedLimitLetsASteadyAnswerThrough)
{
    // Eight pieces 150 ms apart take longer than the limit's second, but come faster than it
    // asks.
    FServer.Routes().Get("/steady", [](const httplib::Request &, httplib::Response &response) {
        response.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink &sink) {
            // offset counts the bytes already written, so the stream ends after eight one-byte
            // writes.
            if (offset == 8) {
                sink.done();
                return true;
            }
            // The pause comes before every write, so about 1.2 seconds pass in all.
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            return sink.write("x", 1);
        });
    });
    FServer.Start();
    const TWebTextResult result = WebGetText(FServer.Url(u"/steady"_s), Quick);
    EXPECT_TRUE(result.Ok);
    EXPECT_EQ(result.Text, u"xxxxxxxx"_s);
}

TEST_F(WebGetTextTest, FailsWhenNothingListens)
{
    FServer.Start();
    const QString address = FServer.Url(u"/vantelo.inf"_s);
    // The address is taken while the server listens and then the listener is stopped, so nothing
    // answers at that port.
    FServer.Routes().stop();
    EXPECT_FALSE(WebGetText(address, {}).Ok);
}

TEST_F(WebGetTextTest, RefusesAddressesOtherThanHttpAndHttps)
{
    // Neither scheme is http or https, so both calls must fail.
    EXPECT_FALSE(WebGetText(u"file:///etc/hostname"_s, {}).Ok);
    EXPECT_FALSE(WebGetText(u"ftp://127.0.0.1:1/vantelo.inf"_s, {}).Ok);
}

// A self-signed certificate for 127.0.0.1, made with the openssl command.
class TSelfSignedCertificate
{
public:
    TSelfSignedCertificate()
    {
        QProcess openssl;
        openssl.start(u"openssl"_s,
            { u"req"_s, u"-x509"_s, u"-newkey"_s, u"ec"_s, u"-pkeyopt"_s, u"ec_paramgen_curve:prime256v1"_s,
                u"-nodes"_s, u"-days"_s, u"2"_s, u"-subj"_s, u"/CN=127.0.0.1"_s, u"-addext"_s,
                u"subjectAltName=IP:127.0.0.1"_s, u"-keyout"_s, KeyPath(), u"-out"_s, CertificatePath() });
        // Waits at most 30 seconds. A timeout, a process that never started or a nonzero exit all
        // leave FCreated false, which the test asserts on.
        FCreated = openssl.waitForFinished(30000) && openssl.exitCode() == 0;
    }

    bool IsCreated() const { return FCreated; }
    QString CertificatePath() const { return FFolder.filePath(u"cert.pem"_s); }
    QString KeyPath() const { return FFolder.filePath(u"key.pem"_s); }

private:
    // Holds both files and removes them together with the object.
    QTemporaryDir FFolder;
    bool FCreated = false;
};

TEST(WebGetTextHttps, RefusesAServerWithAnUntrustedCertificate)
{
    const TSelfSignedCertificate certificate;
    ASSERT_TRUE(certificate.IsCreated());
    // Given a certificate and a key, the loopback server answers over TLS.
    TLoopbackServer server(certificate.CertificatePath(), certificate.KeyPath());
    server.Routes().Get("/vantelo.inf", [](const httplib::Request &, httplib::Response &response) {
        response.set_content("version=9.9", "text/plain");
    });
    server.Start();
    const TWebTextResult result = WebGetText(server.Url(u"/vantelo.inf"_s), {});
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Text, QString());
    // Zero requests shows the connection was dropped before any HTTP request reached a route.
    EXPECT_EQ(server.Requests(), 0);
}

} // namespace
