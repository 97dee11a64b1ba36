/*
 * Checks TMultipartBody's encoding. One test checks the exact byte layout of fields and a file
 * between generated boundaries, with UTF-8 values and a closing boundary. The other checks the
 * percent-escaping of quotes and line breaks in names and file names.
 */
#include "updates/TMultipartBody.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(MultipartBody, LaysOutThePartsBetweenBoundaries)
{
    TMultipartBody multipart;
    multipart.AddField({ u"type"_s, u"lng"_s });
    multipart.AddField({ u"language"_s, u"Fran\u00E7ais"_s });
    multipart.AddFile(u"file"_s, u"fr.lng"_s, "application/octet-stream", "[TfmMain]\r\n");
    const TMultipartBody::TEncoded encoded = multipart.Encode();

    const QByteArray prefix("multipart/form-data; boundary=");
    ASSERT_TRUE(encoded.ContentType.startsWith(prefix));
    // The boundary is generated, so it is read back from the content type. Only a length of at
    // least 20 is required.
    const QByteArray boundary = encoded.ContentType.mid(prefix.size());
    EXPECT_GE(boundary.size(), 20);
    const QByteArray expected = "--" + boundary
        + "\r\n"
          "Content-Disposition: form-data; name=\"type\"\r\n\r\nlng\r\n"
          "--"
        + boundary
        + "\r\n"
          "Content-Disposition: form-data; name=\"language\"\r\n\r\nFran\xC3\xA7"
          "ais\r\n"
          "--"
        + boundary
        + "\r\n"
          "Content-Disposition: form-data; name=\"file\"; filename=\"fr.lng\"\r\n"
          "Content-Type: application/octet-stream\r\n\r\n[TfmMain]\r\n\r\n"
          "--"
        + boundary + "--\r\n";
    EXPECT_EQ(encoded.Body, expected);
}

TEST(MultipartBody, EscapesLineBreaksAndQuotesInNames)
{
    TMultipartBody multipart;
    multipart.AddFile(u"a\"b"_s, u"x\r\ny.lng"_s, "text/plain", "content");
    // The quote becomes %22 and CR LF becomes %0D%0A, so neither can end the quoted name early or
    // start a new header line.
    EXPECT_TRUE(multipart.Encode().Body.contains("name=\"a%22b\"; filename=\"x%0D%0Ay.lng\"\r\n"));
}

} // namespace
