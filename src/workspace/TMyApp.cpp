/*
 * Builds the program's identity. ForVersion fills the name, version and web addresses for any
 * version text. MyApp builds the process-wide instance once, from the running version. The update
 * and download addresses carry the version as a query parameter.
 */
#include "workspace/TMyApp.h"

#include "settings/AppVersion.h"
#include "workspace/DesktopServices.h"

namespace {

const QString UpdateEndpoint = QStringLiteral("https://update.vantelo.app/");
const QString DownloadEndpoint = QStringLiteral("https://download.vantelo.app/");

} // namespace

// The name followed by the version in parentheses.
QString TMyApp::Caption() const { return Name + QStringLiteral(" (") + Version + u')'; }

TMyApp TMyApp::ForVersion(const QString &version)
{
    TMyApp app;
    app.Name = QStringLiteral("Vantelo");
    app.Version = version;
    app.VersionURL = UpdateEndpoint + QStringLiteral("vantelo.inf?version=") + version;
    app.DownloadURL = DownloadEndpoint + QStringLiteral("vantelo.zip?version=") + version;
    app.DownloadWebURL = QStringLiteral("https://vantelo.app/download");
    app.SetupFileName = QStringLiteral("Vantelo.zip");
    app.ManualURL = QStringLiteral("https://vantelo.app/help");
    app.HomeURL = QStringLiteral("https://vantelo.app");
    app.MakerURL = QStringLiteral("https://halverd.com");
    app.SupportEmail = QStringLiteral("support@vantelo.app");
    return app;
}

const TMyApp &MyApp()
{
    // A function-local static is initialised once, on the first call. The message caption is set
    // within that, before any caller receives the identity.
    static const TMyApp app = [] {
        TMyApp identity = TMyApp::ForVersion(GetAppVersion());
        SetMessageCaption(identity.Name);
        return identity;
    }();
    return app;
}
