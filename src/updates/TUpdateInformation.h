#pragma once

#include <QString>

// The update information file: one "name=value" pair a line. Three names are read: "version",
// the offered version; "description", one line for the offer window; and "signature", the
// base64 Ed25519 signature of the archive's bytes. Every other line is ignored, which lets
// versions that do not check signatures read a file that carries one.
class TUpdateInformation
{
public:
    QString Version;
    QString Description;
    QString Signature;

    // A name counts regardless of letter case, but only when it stands exactly before the first
    // "=" of its line ("version = 3.1" names "version "); the value is the rest of the line, not
    // trimmed. The first line of a name wins; a missing name reads as empty text.
    static TUpdateInformation Parse(QStringView text);

    // Whether the offered version sorts after the running one as text, code unit by code unit,
    // the way every released version has compared them: 3.0.10.0 is not newer than 3.0.9.0, and
    // a running version that carries an origin tag ("3.0.9.0-store") is newer than the same
    // version without it.
    bool OffersNewerThan(const QString &runningVersion) const;
};
