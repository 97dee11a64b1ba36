#include "updates/PackageManagerFiles.h"

#include <QProcess>

namespace {

constexpr int AnswerLimitMs = 10000;

} // namespace

bool IsPackageManagerFile(const QString &path)
{
    QProcess query;
    query.setProcessChannelMode(QProcess::SeparateChannels);
    query.start(QStringLiteral("dpkg-query"), { QStringLiteral("--search"), QStringLiteral("--"), path });
    if (!query.waitForFinished(AnswerLimitMs)) {
        query.kill();
        query.waitForFinished();
        return false;
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return false;
    // The argument is a pattern to dpkg, and diversions get lines of their own: only a line
    // "package[, package...]: <path>" with this very path counts.
    const QString suffix = QStringLiteral(": ") + path;
    const QStringList lines = QString::fromLocal8Bit(query.readAllStandardOutput()).split(u'\n');
    for (const QString &line : lines) {
        if (line.endsWith(suffix) && !line.startsWith(QLatin1StringView("diversion by"))
            && !line.startsWith(QLatin1StringView("local diversion")))
            return true;
    }
    return false;
}
