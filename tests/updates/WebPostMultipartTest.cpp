/*
 * Tests WebPostMultipart, which sends named text fields and one file as multipart/form-data and
 * returns the answer as a TWebTextResult. StartFormServer registers a POST route whose content
 * reader records a part in FParts as it begins and appends body data to the last part. The route
 * then answers with a chosen status and text. Tests compare the recorded parts against what was
 * sent: their order, names, file name, content type and content.
 */
#include "TLoopbackServer.h"

#include "helpers/FormatSettings.h"
#include "updates/WebRequests.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One part as the server's own multipart parser saw it.
struct TReceivedPart
{
    std::string Name;
    std::string FileName;
    std::string ContentType;
    std::string Content;
};

class WebPostMultipartTest : public testing::Test
{
protected:
    // The server records the parts in arrival order and answers "thanks".
    void StartFormServer(int status = 200, std::string answer = "thanks")
    {
        FServer.Routes().Post("/submit",
            [this, status, answer](
                const httplib::Request &request, httplib::Response &response, const httplib::ContentReader &reader) {
                // Kept so a test can check that the boundary is announced in the request header.
                FContentType = request.get_header_value("Content-Type");
                reader(
                    [this](const httplib::MultipartFormData &part) {
                        // Each part starts with empty content, and the data callback that follows
                        // appends to it, so back() is the part being read.
                        FParts.push_back({ part.name, part.filename, part.content_type, {} });
                        return true;
                    },
                    [this](const char *data, size_t length) {
                        FParts.back().Content.append(data, length);
                        return true;
                    });
                // The status is set only after the reader has consumed every part, so a failing
                // status still comes after all parts are recorded.
                response.status = status;
                response.set_content(answer, "text/plain");
            });
        FServer.Start();
    }

    QString WriteFile(const QString &name, const QByteArray &bytes) const
    {
        // An open failure is recorded as a test failure, but the path is still returned and passed
        // on to WebPostMultipart.
        QFile file(FFolder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    TLoopbackServer FServer;
    QTemporaryDir FFolder;
    std::string FContentType;
    std::vector<TReceivedPart> FParts;
};

TEST_F(WebPostMultipartTest, SendsTheFieldsInOrderAndThenTheFile)
{
    StartFormServer();
    const QByteArray language("[TfmMain]\r\n10001=Datei\r\n");
    const QString file = WriteFile(u"de.lng"_s, language);
    // Fields go in the order listed, then the file part under the name file. The non-ASCII letter
    // in the language value must arrive as UTF-8 bytes.
    const TWebTextResult result = WebPostMultipart(FServer.Url(u"/submit"_s),
        { { u"type"_s, u"lng"_s }, { u"version"_s, u"3.0.9.0"_s }, { u"language"_s, u"Fran\u00E7ais"_s } }, u"file"_s,
        file);
    EXPECT_TRUE(result.Ok);
    EXPECT_EQ(result.Text, u"thanks"_s);
    // rfind with position 0 only looks for a match at the start, so it returns 0 exactly when the
    // header begins with the prefix.
    EXPECT_EQ(FContentType.rfind("multipart/form-data; boundary=", 0), 0u) << FContentType;
    ASSERT_EQ(FParts.size(), 4u);
    EXPECT_EQ(FParts[0].Name, "type");
    EXPECT_EQ(FParts[0].Content, "lng");
    EXPECT_EQ(FParts[0].FileName, "");
    EXPECT_EQ(FParts[1].Name, "version");
    EXPECT_EQ(FParts[1].Content, "3.0.9.0");
    EXPECT_EQ(FParts[2].Name, "language");
    EXPECT_EQ(FParts[2].Content,
        "Fran\xC3\xA7"
        "ais");
    EXPECT_EQ(FParts[3].Name, "file");
    EXPECT_EQ(FParts[3].FileName, "de.lng");
    // The .lng extension has no known type, so the generic binary type is used.
    EXPECT_EQ(FParts[3].ContentType, "application/octet-stream");
    EXPECT_EQ(FParts[3].Content, language.toStdString());
}

// libcurl reads the file while it sends, in pieces far smaller than this.
TEST_F(WebPostMultipartTest, SendsALargeFileWhole)
{
    StartFormServer();
    QByteArray content;
    // Numbered lines up to at least 300000 bytes, so no two regions of the file look alike and a
    // dropped or repeated piece shows.
    for (int line = 0; content.size() < 300000; ++line)
        content += QByteArray::number(line) + "=Zeile " + QByteArray::number(line) + "\r\n";
    ASSERT_TRUE(WebPostMultipart(FServer.Url(u"/submit"_s), {}, u"file"_s, WriteFile(u"big.lng"_s, content)).Ok);
    ASSERT_EQ(FParts.size(), 1u);
    EXPECT_EQ(FParts[0].Content.size(), size_t(content.size()));
    // A mismatch is reported as a plain false rather than by printing both 300000-byte strings.
    EXPECT_TRUE(FParts[0].Content == content.toStdString());
}

TEST_F(WebPostMultipartTest, KeepsQuotesInNamesFromEndingTheHeader)
{
    StartFormServer();
    ASSERT_TRUE(WebPostMultipart(FServer.Url(u"/submit"_s), { { u"say \"hi\""_s, u"value \"quoted\""_s } }, u"file"_s,
        WriteFile(u"it.lng"_s, "x"))
                    .Ok);
    ASSERT_EQ(FParts.size(), 2u);
    // Quotes in a field name are sent as %22 so they cannot close the quoted name in the part
    // header. Quotes in the value arrive unchanged because the value travels in the part's body.
    EXPECT_EQ(FParts[0].Name, "say %22hi%22");
    EXPECT_EQ(FParts[0].Content, "value \"quoted\"");
}

struct TContentTypeCase
{
    const char16_t *FileName;
    const char *ContentType;
};

class WebPostMultipartContentType : public WebPostMultipartTest, public testing::WithParamInterface<TContentTypeCase>
{
};

TEST_P(WebPostMultipartContentType, FollowsTheFileExtension)
{
    StartFormServer();
    ASSERT_TRUE(WebPostMultipart(
        FServer.Url(u"/submit"_s), {}, u"file"_s, WriteFile(QString::fromUtf16(GetParam().FileName), "content"))
                    .Ok);
    ASSERT_EQ(FParts.size(), 1u);
    EXPECT_EQ(FParts[0].ContentType, GetParam().ContentType);
}

// Known extensions map to their types, while an unknown extension or none falls back to
// application/octet-stream.
INSTANTIATE_TEST_SUITE_P(Extensions, WebPostMultipartContentType,
    testing::Values(TContentTypeCase { u"notes.txt", "text/plain" }, TContentTypeCase { u"page.html", "text/html" },
        TContentTypeCase { u"picture.png", "image/png" }, TContentTypeCase { u"de.lng", "application/octet-stream" },
        TContentTypeCase { u"no-extension", "application/octet-stream" }));

TEST_F(WebPostMultipartTest, ReadsTheAnswerInTheSystemAnsiCodePage)
{
    TFormatSettings settings = FormatSettings();
    // With an ISO-8859-1 charset the UTF-8 answer is read byte by byte, so each two-byte letter
    // comes back as two characters, as in the GET decoding rows.
    settings.Charset = "ISO-8859-1";
    const TScopedFormatSettings scoped(settings);
    StartFormServer(200,
        "Vielen Dank f\xC3\xBCr die \xC3\x9C"
        "bersetzung");
    const TWebTextResult result
        = WebPostMultipart(FServer.Url(u"/submit"_s), {}, u"file"_s, WriteFile(u"de.lng"_s, "x"));
    EXPECT_TRUE(result.Ok);
    EXPECT_EQ(result.Text,
        u"Vielen Dank f\u00C3\u00BCr die \u00C3\u009C"
        "bersetzung"_s);
}

TEST_F(WebPostMultipartTest, FailsOnAnErrorStatus)
{
    // A 500 status fails the call, and its body must not appear in Text.
    StartFormServer(500, "broken");
    const TWebTextResult result
        = WebPostMultipart(FServer.Url(u"/submit"_s), {}, u"file"_s, WriteFile(u"de.lng"_s, "x"));
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Text, QString());
}

TEST_F(WebPostMultipartTest, FailsWithoutARequestWhenTheFileCannotBeRead)
{
    StartFormServer();
    // The file was never written, so reading it fails. A request count of 0 shows this happened
    // before anything reached the server.
    EXPECT_FALSE(WebPostMultipart(FServer.Url(u"/submit"_s), {}, u"file"_s, FFolder.filePath(u"missing.lng"_s)).Ok);
    EXPECT_EQ(FServer.Requests(), 0);
}

} // namespace
