#include "workspace/TQuietConversion.h"

#include "helpers/Clock.h"
#include "helpers/TDateHelper.h"
#include "localisation/Translator.h"
#include "settings/SettingsStores.h"
#include "workspace/StartUpSteps.h"
#include "workspace/TCommandLine.h"
#include "workspace/TConversionReport.h"
#include "workspace/TConversionWorkspace.h"
#include "workspace/TMyApp.h"
#include "workspace/TOutputSettings.h"
#include "workspace/TReadBackResult.h"

TQuietConversion::TQuietConversion()
{
    SetTranslatorAppName(MyApp().Name);
}

TQuietConversion::~TQuietConversion()
{
    Translator().RemoveForm(this);
}

TQuietConversion::TExitCode TQuietConversion::Run(
    const QStringList &arguments, const std::function<void(const QByteArray &)> &report)
{
    const TQuietOptions options = TQuietOptions::Parse(arguments);
    AssignSettingsFiles(MyApp().Name);
    MarkFirstRun();
    ApplyStoredLanguage();
    const TOutputSettings settings = TOutputSettings::Read(AppStorage());
    TDateHelper::SetDefaultYearToUse(Today().year());
    // The translator's user folder comes first in its search path; translating this stand-in
    // for the main window puts the messages into the user's language.
    TranslatorAddPath(CompanyDataFolder(MyApp().Name)).Translate(this);
    const QString profilesFolder = CompanyDataFolder(QStringLiteral("CSV Mappings"));

    const TCommandLine commandLine = TCommandLine::Parse(options.Arguments, profilesFolder);
    TConversionWorkspace workspace;
    workspace.SetPayeeMapping(TPayeeMapping(settings.PayeeMapping));
    workspace.UseMemory(ConversionMemoryFile());
    for (const QString &input : commandLine.Inputs)
        workspace.OpenStatementFile(input);
    if (options.NewOnly)
        workspace.SetConvertedBeforeTicked(false);
    if (!options.Report) {
        if (commandLine.Output.isEmpty())
            return ecConverted;
        return workspace.SaveQIFFile(commandLine.Output, settings) ? ecConverted : ecCannotSave;
    }

    TConversionReport summary(workspace);
    TExitCode exitCode = ecConverted;
    TReadBackResult readBack;
    if (!commandLine.Output.isEmpty()) {
        const bool written = workspace.SaveQIFFile(commandLine.Output, settings, &readBack);
        summary.SetOutput(commandLine.Output, settings, written ? &readBack : nullptr);
        exitCode = !written ? ecCannotSave : readBack.Passed() ? ecConverted : ecReadBackFailed;
    }
    report(summary.Json());
    return exitCode;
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
