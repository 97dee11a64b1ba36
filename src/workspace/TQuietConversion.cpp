#include "workspace/TQuietConversion.h"

#include "helpers/Clock.h"
#include "helpers/DayNumber.h"
#include "helpers/TDateHelper.h"
#include "localisation/TMorvaneTranslator.h"
#include "localisation/Translator.h"
#include "settings/SettingsStores.h"
#include "settings/SpecialFolders.h"
#include "settings/TStorage.h"
#include "workspace/TCommandLine.h"
#include "workspace/TConversionWorkspace.h"
#include "workspace/TMyApp.h"
#include "workspace/TOutputSettings.h"

#include <QFileInfo>

#include <cmath>

TQuietConversion::TQuietConversion()
{
    SetTranslatorAppName(MyApp().Name);
}

TQuietConversion::~TQuietConversion()
{
    Translator().RemoveForm(this);
}

TQuietConversion::TExitCode TQuietConversion::Run(const QStringList &arguments)
{
    AssignSettingsFiles(MyApp().Name);
    MarkFirstRun();
    ApplyStoredLanguage();
    const TOutputSettings settings = TOutputSettings::Read(AppStorage());
    TDateHelper::SetDefaultYearToUse(Today().year());
    const QString profilesFolder = PrepareDataFolders();

    const TCommandLine commandLine = TCommandLine::Parse(arguments, profilesFolder);
    TConversionWorkspace workspace;
    workspace.SetPayeeMapping(TPayeeMapping(settings.PayeeMapping));
    for (const QString &input : commandLine.Inputs)
        workspace.OpenStatementFile(input);
    if (commandLine.Output.isEmpty())
        return ecConverted;
    return workspace.SaveQIFFile(commandLine.Output, settings) ? ecConverted : ecCannotSave;
}

void TQuietConversion::MarkFirstRun() const
{
    TStorage &storage = AppStorage();
    if (storage.ReadString(QStringLiteral("installed")).isEmpty())
        storage.WriteString(QStringLiteral("installed"), QString::number(std::floor(TodayDayNumber()), 'f', 0));
}

void TQuietConversion::ApplyStoredLanguage() const
{
    TMorvaneTranslator &translator = Translator();
    const QString language = AppStorage().ReadString(QStringLiteral("language"), translator.Language());
    if (language != translator.Language())
        translator.SetLanguage(language);
}

// The translator's user folder and the mapping-profile folder live beside the company
// settings file; both are created when missing.
QString TQuietConversion::PrepareDataFolders()
{
    const QString companyFolder = QFileInfo(CompanyStorage().FileName()).absolutePath();
    TranslatorAddPath(GetDataFolder(MyApp().Name, companyFolder)).Translate(this);
    return GetDataFolder(QStringLiteral("CSV Mappings"), companyFolder);
}

void TQuietConversion::Translate(quint16, const QString &)
{
    // No controls: the translator itself updates the shared message texts of this section.
}

QString TQuietConversion::GetTranslateSectionName() const
{
    return QStringLiteral("TfmMain");
}

void TQuietConversion::PostTranslate()
{
}
