#include "settings/AppVersion.h"

#include "helpers/CodePage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype MaxOriginTagLength = 50;
// Only the start of the first line is used; reading stops here however long the line is.
constexpr qint64 MaxOriginLineBytes = 64 * 1024;

// The tag a distributor puts into "origin.txt" beside the program: the first line, at most
// 50 characters, without surrounding blanks. Empty when there is no such file or line.
QString OriginTag(const QString &folder)
{
    QFile file(QDir(folder).filePath(u"origin.txt"_s));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray start = file.readLine(MaxOriginLineBytes);
    const auto lineEnd = std::find_if(start.begin(), start.end(), [](char c) { return c == '\r' || c == '\n'; });
    const QByteArrayView firstLine(start.begin(), lineEnd);
    return DecodeSystemAnsi(firstLine).left(MaxOriginTagLength).trimmed();
}

} // namespace

QString GetAppVersion(const QString &filePath)
{
    const QFileInfo program(filePath.isEmpty() ? QCoreApplication::applicationFilePath() : filePath);
    if (!program.isFile())
        return {};
    // Linux programs carry no version resource: every build of this program states the
    // version it was compiled with.
    QString version = QStringLiteral(VANTELO_VERSION);
    const QString tag = OriginTag(program.absolutePath());
    if (!tag.isEmpty())
        version += u'-' + tag;
    return version;
}
