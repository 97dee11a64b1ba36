#pragma once

#include "readers/TCsvProblem.h"
#include "readers/TCsvProfile.h"

#include <QByteArray>
#include <QString>

// The profile a CSV statement is read with: the one named on the command line; else the first
// of the user's profiles (in file-name order) and then of the built-in ones that has a
// MatchFile or MatchHeader and whose every given match fits the file; else one made by
// automatic detection.
class TCsvProfileChoice
{
public:
    struct TChosen
    {
        TCsvProfile Profile;
        // Set when the named or a user's profile cannot be read: the conversion must stop.
        TCsvProblem Refused;
        // Set when no profile fits and detection could not tell the columns apart.
        QString NoProfile;

        bool Found() const { return !Refused.IsSet() && NoProfile.isEmpty(); }
    };

    // `namedProfile` is the name given on the command line (without ".csvmap"), or empty.
    TCsvProfileChoice(QString profilesFolder, QString namedProfile);

    TChosen For(const QString &fileName, const QByteArray &bytes) const;
    // Whether a profile says it is made for this file.
    static bool Fits(const TCsvProfile &profile, const QString &fileName, const QByteArray &bytes);
    // The user's profile files in the order they are tried.
    QStringList UserProfilePaths() const;

private:
    QString FFolder;
    QString FNamed;
};
