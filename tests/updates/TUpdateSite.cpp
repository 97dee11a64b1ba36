/*
 * Serves a fake update site from a TLoopbackServer. The constructor sets routes for the
 * information file and the archive, and they read the public fields only when a request comes.
 * Those fields are therefore set before Start, while ArchiveStatus may change later. ManifestLines
 * builds the signed manifest fields from an archive and a key, SignedInformation wraps them into a
 * whole information file, and Request builds the URLs a running program would use.
 */
#include "TUpdateSite.h"

#include "updates/TUpdateManifest.h"

#include <QCryptographicHash>

#include <algorithm>

namespace {

constexpr size_t Piece = 16 * 1024;

// The address of a server that has just stopped: nothing listens there now.
QString unreachableAddress()
{
    // The server is destroyed on return, so the port it had just bound is left with nothing
    // listening.
    TLoopbackServer stopped;
    stopped.Start();
    return stopped.Url({});
}

} // namespace

std::string ManifestLines(
    const TSigningKey &maker, const QString &version, const QByteArray &archive, const QString &archiveName)
{
    TUpdateInformation manifest;
    manifest.Version = version;
    manifest.Archive = archiveName;
    manifest.Size = QString::number(archive.size());
    manifest.Sha256 = QString::fromLatin1(QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex());
    manifest.Signed = QStringLiteral("2026-12-01T09:30:00Z");
    // The signature is taken over TUpdateManifest::SignedText of the filled fields, not over the
    // lines written below.
    const QString signature = maker.Sign(TUpdateManifest::SignedText(manifest));
    return QStringLiteral("archive=%1\nsize=%2\nsha256=%3\nsigned=%4\nmanifest-signature=%5\n")
        .arg(manifest.Archive, manifest.Size, manifest.Sha256, manifest.Signed, signature)
        .toStdString();
}

std::string SignedInformation(const TSigningKey &maker, const QString &version, const QByteArray &archive)
{
    return "version=" + version.toStdString() + "\r\ndescription=Faster loading\r\n"
        + ManifestLines(maker, version, archive);
}

TUpdateSite::TUpdateSite()
{
    FServer.Routes().Get("/vantelo.inf", [this](const httplib::Request &, httplib::Response &response) {
        // Holds this handler thread until the server is destroyed or the 20-second limit passes,
        // playing a server that accepted the request and never answers.
        if (Information == TInformation::Silent) {
            FServer.WaitUntilReleased();
            return;
        }
        response.status = InformationStatus;
        response.set_content(InformationText, "text/plain");
    });
    FServer.Routes().Get("/vantelo.zip", [this](const httplib::Request &, httplib::Response &response) {
        response.status = ArchiveStatus;
        if (response.status != 200)
            return;
        response.set_content_provider(
            Archive.size(), "application/zip", [this](size_t offset, size_t, httplib::DataSink &sink) {
                // Each call sends at most Piece bytes from offset. For example, a 40 KiB archive
                // goes out as 16, 16 and 8 KiB.
                return sink.write(Archive.data() + offset, std::min(Piece, Archive.size() - offset));
            });
    });
}

void TUpdateSite::Start() { FServer.Start(); }

TUpdateRequest TUpdateSite::Request(const QString &runningVersion, const QString &programPath) const
{
    // Only the information URL goes to the unreachable address; the archive URL always points at
    // this server.
    const QString base = Information == TInformation::Unreachable ? unreachableAddress() : FServer.Url({});
    return { runningVersion, base + QStringLiteral("/vantelo.inf?version=") + runningVersion,
        FServer.Url(QStringLiteral("/vantelo.zip?version=")) + runningVersion, QStringLiteral("Vantelo.zip"),
        QStringLiteral("https://vantelo.app/download"), programPath };
}
