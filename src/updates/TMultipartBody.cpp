/*
 * Builds a multipart/form-data body in memory. Each part is stored as its header lines, a blank
 * line and its content. Encode wraps the parts between boundary lines only at the end, so the
 * boundary can first be checked against every part.
 */
#include "updates/TMultipartBody.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {

// Names go inside a quoted string; browsers percent-encode the three characters that would end
// it or break the header line, and servers expect the same.
QByteArray QuotedName(const QString &name)
{
    QByteArray quoted = name.toUtf8();
    quoted.replace('\r', "%0D").replace('\n', "%0A").replace('"', "%22");
    return '"' + quoted + '"';
}

QByteArray RandomBoundary()
{
    // A fixed prefix plus a random 64-bit value written in hex.
    return "VanteloFormBoundary" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
}

} // namespace

void TMultipartBody::AddField(const TFormField &field)
{
    FParts.append("Content-Disposition: form-data; name=" + QuotedName(field.Name) + "\r\n\r\n" + field.Value.toUtf8());
}

void TMultipartBody::AddFile(
    const QString &name, const QString &fileName, const QByteArray &contentType, const QByteArray &content)
{
    FParts.append("Content-Disposition: form-data; name=" + QuotedName(name) + "; filename=" + QuotedName(fileName)
        + "\r\nContent-Type: " + contentType + "\r\n\r\n" + content);
}

TMultipartBody::TEncoded TMultipartBody::Encode() const
{
    QByteArray boundary = RandomBoundary();
    // A boundary found inside any part would cut that part short, so another one is drawn until no
    // part contains it.
    while (std::any_of(
        FParts.cbegin(), FParts.cend(), [&boundary](const QByteArray &part) { return part.contains(boundary); }))
        boundary = RandomBoundary();

    TEncoded encoded;
    encoded.ContentType = "multipart/form-data; boundary=" + boundary;
    for (const QByteArray &part : FParts)
        encoded.Body += "--" + boundary + "\r\n" + part + "\r\n";
    // The closing delimiter carries two trailing dashes.
    encoded.Body += "--" + boundary + "--\r\n";
    return encoded;
}
