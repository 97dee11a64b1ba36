#pragma once

#include <QString>

// The program's identity: name, version and web addresses. One instance for the process,
// set up on first use.
class TMyApp
{
public:
    QString Name;
    QString Version;
    QString VersionURL;
    QString DownloadURL;
    QString DownloadWebURL;
    QString SetupFileName;
    QString ManualURL;
    // The product's home page and the maker's web address (about box).
    QString HomeURL;
    QString MakerURL;
    // Where users send what the program could not send for them (a translation).
    QString SupportEmail;

    // "Vantelo (3.0.9.0)"
    QString Caption() const;

    // Builds the identity for a version text (the running program's, or a test's).
    static TMyApp ForVersion(const QString &version);
};

// Set up on first use from the running program's version; also sets the message caption.
const TMyApp &MyApp();
