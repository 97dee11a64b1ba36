/*
 * Picks the profile for a CSV statement. A profile named on the command line is read and returned
 * without checking whether it fits. Otherwise the user's and then the built-in profile files are
 * parsed in turn, and the first whose globs and header pattern fit is taken. When none fits,
 * automatic detection builds one from the bytes.
 */
#include "readers/TCsvProfileChoice.h"

#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"
#include "readers/CsvBuiltInProfiles.h"
#include "readers/TCsvAutoDetect.h"
#include "readers/TCsvDocument.h"
#include "readers/TCsvProfileParser.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// MatchHeader compares with this many lines from the top of the file.
constexpr int HeaderLinesLooked = 30;

bool fileNameFits(const QStringList &globs, const QString &fileName)
{
    // No globs leaves the file name unrestricted; Fits still needs at least one match key, through
    // HasMatch.
    if (globs.isEmpty())
        return true;
    const QString name = QFileInfo(fileName).fileName();
    for (const QString &glob : globs) {
        // Globs are compared with the name without its folder, letter case ignored: "*.CSV" fits
        // "statement.csv".
        const QRegularExpression pattern(
            QRegularExpression::wildcardToRegularExpression(glob), QRegularExpression::CaseInsensitiveOption);
        if (pattern.match(name).hasMatch())
            return true;
    }
    return false;
}

// "*" stands for any text; everything else is compared as it is, letter case ignored.
bool headerFits(const QString &wanted, const QByteArray &bytes)
{
    if (wanted.isEmpty())
        return true;
    // Each piece between stars is escaped, joined by ".*" and anchored to the whole line:
    // "Date*Amount" fits "date;booking amount" but not a line with text before "Date".
    QStringList parts = wanted.split(u'*');
    for (QString &part : parts)
        part = QRegularExpression::escape(part);
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(parts.join(QStringLiteral(".*"))),
        QRegularExpression::CaseInsensitiveOption);
    for (QString line : TCsvDocument::FirstLines(bytes, HeaderLinesLooked))
        if (pattern.match(line.remove(u'"')).hasMatch())
            return true;
    return false;
}

} // namespace

TCsvProfileChoice::TCsvProfileChoice(QString profilesFolder, QString namedProfile)
    : FFolder(std::move(profilesFolder))
    , FNamed(std::move(namedProfile))
{
}

bool TCsvProfileChoice::Fits(const TCsvProfile &profile, const QString &fileName, const QByteArray &bytes)
{
    return profile.HasMatch() && fileNameFits(profile.MatchFile, fileName) && headerFits(profile.MatchHeader, bytes);
}

QStringList TCsvProfileChoice::UserProfilePaths() const
{
    QStringList paths;
    if (FFolder.isEmpty())
        return paths;
    const QDir folder(FFolder);
    for (const QString &name : folder.entryList({ QStringLiteral("*.csvmap") }, QDir::Files, QDir::Name))
        paths << folder.filePath(name);
    return paths;
}

TCsvProfileChoice::TChosen TCsvProfileChoice::For(const QString &fileName, const QByteArray &bytes) const
{
    TChosen chosen;
    if (!FNamed.isEmpty()) {
        TCsvProfileParser::ParseFile(
            QDir(FFolder).filePath(FNamed + QStringLiteral(".csvmap")), chosen.Profile, chosen.Refused);
        return chosen;
    }
    for (const QString &path : UserProfilePaths() + CsvBuiltInProfilePaths()) {
        // A profile file that fails to parse stops the search with Refused set, rather than being
        // skipped.
        if (!TCsvProfileParser::ParseFile(path, chosen.Profile, chosen.Refused))
            return chosen;
        if (Fits(chosen.Profile, fileName, bytes))
            return chosen;
    }
    QString reason;
    // A failed detection puts its reason into the translated NoProfile text, which makes Found
    // false.
    if (!TCsvAutoDetect::Detect(bytes, chosen.Profile, reason))
        chosen.NoProfile = TTranslatableTexts::Text(TextIds::CsvNoProfileFits).arg(reason);
    return chosen;
}
