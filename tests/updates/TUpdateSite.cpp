#include "TUpdateSite.h"

#include <algorithm>

namespace {

constexpr size_t Piece = 16 * 1024;

// The address of a server that has just stopped: nothing listens there now.
QString unreachableAddress()
{
    TLoopbackServer stopped;
    stopped.Start();
    return stopped.Url({});
}

} // namespace

TUpdateSite::TUpdateSite()
{
    FServer.Routes().Get("/vantelo.inf", [this](const httplib::Request &, httplib::Response &response) {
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
                return sink.write(Archive.data() + offset, std::min(Piece, Archive.size() - offset));
            });
    });
}

void TUpdateSite::Start() { FServer.Start(); }

TUpdateRequest TUpdateSite::Request(const QString &runningVersion, const QString &programPath) const
{
    const QString base = Information == TInformation::Unreachable ? unreachableAddress() : FServer.Url({});
    return { runningVersion, base + QStringLiteral("/vantelo.inf?version=") + runningVersion,
        FServer.Url(QStringLiteral("/vantelo.zip?version=")) + runningVersion, QStringLiteral("Vantelo.zip"),
        QStringLiteral("https://vantelo.app/download"), programPath };
}
