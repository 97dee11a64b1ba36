#include "settings/SettingsStores.h"

#include "settings/SpecialFolders.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

struct TSettingsStores
{
    // Members are destroyed in reverse order: the application store is flushed first.
    TStorage Company;
    TStorage App;
};

TSettingsStores &Stores()
{
    static TSettingsStores stores;
    return stores;
}

// fileName directly in baseFolder when it is there, else in the maker's sub-folder, which is
// created for it.
QString LocateSettingsFile(const QString &baseFolder, const QString &fileName)
{
    const QString direct = baseFolder + fileName;
    if (QFileInfo(direct).isFile())
        return direct;
    const QString folder = baseFolder + u"Halverd/"_s;
    QDir().mkpath(folder);
    return folder + fileName;
}

} // namespace

TStorage &AppStorage() { return Stores().App; }

TStorage &CompanyStorage() { return Stores().Company; }

void AssignSettingsFiles(const QString &appName)
{
    const QString baseFolder = IncludeTrailingPathDelimiter(GetSpecialFolder(TSpecialFolder::RoamingAppData));
    // Without a known folder the stores stay without files: defaults are read, nothing written.
    if (baseFolder.isEmpty())
        return;
    const QString appFile = LocateSettingsFile(baseFolder, appName + u".ini"_s);
    const QString companyFile = LocateSettingsFile(baseFolder, u"halverd.ini"_s);
    AppStorage().AssignFile(appFile);
    CompanyStorage().AssignFile(companyFile);
}
