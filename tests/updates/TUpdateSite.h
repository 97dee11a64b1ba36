#pragma once

#include "TLoopbackServer.h"
#include "TSigningKey.h"

#include "updates/TSelfUpdater.h"

#include <QByteArray>

#include <atomic>
#include <string>

// The lines a maker's manifest adds to the information file: archive (downloaded under
// archiveName) is the release of version, signed by maker at a fixed time.
std::string ManifestLines(const TSigningKey &maker, const QString &version, const QByteArray &archive,
    const QString &archiveName = QStringLiteral("vantelo.zip"));
// The whole information file of that release, with a description.
std::string SignedInformation(const TSigningKey &maker, const QString &version, const QByteArray &archive);

// The maker's update server on loopback: the information file at /vantelo.inf and the archive at
// /vantelo.zip, sent in pieces with its length. What it answers is set before Start(); the
// archive's status may change between updates.
class TUpdateSite
{
public:
    enum class TInformation
    {
        Answered,
        // Accepts the request and never answers.
        Silent,
        // Nothing listens at the address.
        Unreachable,
    };

    TUpdateSite();

    TInformation Information = TInformation::Answered;
    int InformationStatus = 200;
    std::string InformationText;
    std::string Archive;
    std::atomic<int> ArchiveStatus { 200 };

    void Start();

    // The running program's request, with the program file the update is to replace.
    TUpdateRequest Request(const QString &runningVersion, const QString &programPath) const;

private:
    TLoopbackServer FServer;
};
