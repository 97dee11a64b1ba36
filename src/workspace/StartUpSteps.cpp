/*
 * Start-up steps read from and write to the program's and company's settings stores, and place
 * data files beside the company settings file.
 */
#include "workspace/StartUpSteps.h"

#include "helpers/DayNumber.h"
#include "localisation/TMorvaneTranslator.h"
#include "localisation/Translator.h"
#include "settings/SettingsStores.h"
#include "settings/SpecialFolders.h"
#include "settings/TStorage.h"
#include "workspace/TMyApp.h"

#include <QFileInfo>

#include <cmath>

bool MarkFirstRun()
{
    TStorage &storage = AppStorage();
    // Any non-empty "installed" value means an earlier start already marked this machine.
    if (!storage.ReadString(QStringLiteral("installed")).isEmpty())
        return false;
    // The day number is floored and written without decimals.
    storage.WriteString(QStringLiteral("installed"), QString::number(std::floor(TodayDayNumber()), 'f', 0));
    return true;
}

void ApplyStoredLanguage()
{
    TMorvaneTranslator &translator = Translator();
    // The current language is the default, so a missing setting changes nothing.
    const QString language = AppStorage().ReadString(QStringLiteral("language"), translator.Language());
    if (language != translator.Language())
        translator.SetLanguage(language);
}

QString CompanyDataFolder(const QString &sub)
{
    return GetDataFolder(sub, QFileInfo(CompanyStorage().FileName()).absolutePath());
}

// Relies on CompanyDataFolder ending with "/" to join the file name.
QString ConversionMemoryFile() { return CompanyDataFolder(MyApp().Name) + QStringLiteral("conversions.sqlite"); }
