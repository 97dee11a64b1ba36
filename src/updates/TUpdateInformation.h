#pragma once

#include <QString>

// The update information file: one "name=value" pair a line. "version" is the offered version
// and "description" one line for the offer window; "archive", "size", "sha256" and "signed"
// describe the archive, and "manifest-signature" is the base64 Ed25519 signature of them and the
// version (see TUpdateManifest). Every other line is ignored, which lets older versions read a
// file made for newer ones, and lets the file carry the archive's own "signature" for the
// versions that checked only that.
class TUpdateInformation
{
public:
    QString Version;
    QString Description;
    QString Archive;
    QString Size;
    QString Sha256;
    QString Signed;
    QString ManifestSignature;

    // A name counts regardless of letter case, but only when it stands exactly before the first
    // "=" of its line ("version = 3.1" names "version "); the value is the rest of the line, not
    // trimmed. The first line of a name wins; a missing name reads as empty text.
    static TUpdateInformation Parse(QStringView text);

    enum class TStanding
    {
        // The file names no version.
        NoVersion,
        // The offered version, or the running one, is not a version number.
        Malformed,
        NotNewer,
        Newer,
    };

    // The offered version against the running one, number by number (3.0.10.0 follows 3.0.9.0);
    // the running version's origin tag ("3.0.9.0-store") does not count.
    TStanding Compare(const QString &runningVersion) const;
};
