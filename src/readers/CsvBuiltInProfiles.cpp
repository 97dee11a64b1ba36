#include "readers/CsvBuiltInProfiles.h"

#include <QDir>

// Outside any namespace, as Q_INIT_RESOURCE requires; a static library's resources are only
// linked in through it.
static void initCsvProfileResources() { Q_INIT_RESOURCE(csv_profiles); }

QStringList CsvBuiltInProfilePaths()
{
    static const QStringList paths = [] {
        initCsvProfileResources();
        QStringList found;
        for (const QString &name : QDir(QStringLiteral(":/csvmap")).entryList(QDir::Files, QDir::Name))
            found << QStringLiteral(":/csvmap/") + name;
        return found;
    }();
    return paths;
}
