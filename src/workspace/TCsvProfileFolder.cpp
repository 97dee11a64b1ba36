/*
 * Lists the user's CSV profiles and the built-in ones as entries, and writes profile texts into
 * the user's folder. Profiles asks TCsvProfileChoice for the user's profile paths in the folder
 * and then appends the built-in paths. Each entry's name comes from parsing the file. Write asks
 * before replacing an existing file, creates the folder, saves through SaveFileSafely and warns on
 * failure. CopyBuiltIn reads a built-in resource and hands its bytes to Write under the resource's
 * own file name.
 */
#include "workspace/TCsvProfileFolder.h"

#include "helpers/SafeFileWriter.h"
#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"
#include "readers/CsvBuiltInProfiles.h"
#include "readers/TCsvProfileChoice.h"
#include "readers/TCsvProfileParser.h"
#include "workspace/DesktopServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString text(const TTextId &id) { return TTranslatableTexts::Text(id); }

// When parsing fails, the name falls back to the complete base name, so "bank.v2.csv" is listed as
// "bank.v2".
TCsvProfileFolder::TEntry entry(const QString &path, bool builtIn)
{
    TCsvProfile profile;
    TCsvProblem problem;
    // A profile that cannot be read is still listed, so that the user finds it to mend.
    const QString name = TCsvProfileParser::ParseFile(path, profile, problem) ? profile.DisplayName()
                                                                              : QFileInfo(path).completeBaseName();
    return { name, path, builtIn };
}

} // namespace

TCsvProfileFolder::TCsvProfileFolder(QString folder)
    : FFolder(std::move(folder))
{
}

std::vector<TCsvProfileFolder::TEntry> TCsvProfileFolder::Profiles() const
{
    std::vector<TEntry> entries;
    for (const QString &path : TCsvProfileChoice(FFolder, QString()).UserProfilePaths())
        entries.push_back(entry(path, false));
    for (const QString &path : CsvBuiltInProfilePaths())
        entries.push_back(entry(path, true));
    return entries;
}

QString TCsvProfileFolder::Write(const QString &fileName, QByteArrayView contents) const
{
    const QString path = QDir(FFolder).filePath(fileName);
    // No is the default answer. Only Yes goes on; any other answer returns empty and leaves the
    // existing file untouched.
    if (QFileInfo::exists(path)
        && ShowMessageBox(
               text(TextIds::QuestionReplaceProfile).arg(fileName, QDir::toNativeSeparators(QDir::cleanPath(FFolder))),
               { TMessageIcon::Question, TMessageButtons::YesNo, TMessageResult::No })
            != TMessageResult::Yes)
        return {};
    // A folder that cannot be made shows in the write's own reason.
    QDir().mkpath(FFolder);
    QString reason;
    // SaveFileSafely fills `reason`, and the warning shows it beside the native path.
    if (!SaveFileSafely(path, contents, &reason)) {
        ShowMessageBox(text(TextIds::MessageCannotSaveBecause).arg(QDir::toNativeSeparators(path), reason),
            { TMessageIcon::Warning, TMessageButtons::Ok, std::nullopt });
        return {};
    }
    return path;
}

QString TCsvProfileFolder::CopyBuiltIn(const TEntry &profile) const
{
    QFile resource(profile.Path);
    // A resource that cannot be opened returns empty with no message, unlike a failed write.
    if (!resource.open(QIODevice::ReadOnly))
        return {};
    return Write(QFileInfo(profile.Path).fileName(), resource.readAll());
}
