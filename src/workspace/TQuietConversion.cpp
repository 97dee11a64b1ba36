#include "workspace/TQuietConversion.h"

#include "helpers/Clock.h"
#include "helpers/TDateHelper.h"
#include "localisation/Translator.h"
#include "settings/SettingsStores.h"
#include "workspace/StartUpSteps.h"
#include "workspace/TCheckedOFXSave.h"
#include "workspace/TCommandLine.h"
#include "workspace/TConversionReport.h"
#include "workspace/TConversionWorkspace.h"
#include "workspace/TMyApp.h"
#include "workspace/TOutputSettings.h"
#include "workspace/TReadBackResult.h"

TQuietConversion::TQuietConversion() { SetTranslatorAppName(MyApp().Name); }

TQuietConversion::~TQuietConversion() { Translator().RemoveForm(this); }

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
    for (const QString &input : commandLine.Inputs)
        workspace.OpenStatementFile(input);

    // The summary refers to what was saved until it is printed.
    TConversionReport summary(workspace);
    TSavedOutput saved;
    TExitCode exitCode = ecConverted;
    if (!commandLine.Output.isEmpty()) {
        const TOutputFormat format = TOutputFormats::ForFileName(commandLine.Output).value_or(TOutputFormat::Qif);
        saved = save(workspace, commandLine.Output, settings, format, options.Report);
        summary.SetOutput(commandLine.Output, settings, format, saved.Written ? &saved.ReadBack : nullptr,
            saved.Written ? &saved.Notes : nullptr);
        exitCode = !saved.Written                        ? ecCannotSave
            : options.Report && !saved.ReadBack.Passed() ? ecReadBackFailed
                                                         : ecConverted;
    }
    if (options.Report)
        report(summary.Json());
    return exitCode;
}

TQuietConversion::TSavedOutput TQuietConversion::save(const TConversionWorkspace &workspace, const QString &fileName,
    const TOutputSettings &settings, TOutputFormat format, bool checked)
{
    TSavedOutput saved;
    if (TOutputFormats::IsOfxFamily(format)) {
        TCheckedOFXSave ofx;
        saved.Written = workspace.SaveOFXFile(fileName, workspace.OFXOptions(settings, format), ofx);
        saved.ReadBack = std::move(ofx.ReadBack);
        saved.Notes = std::move(ofx.Notes);
        return saved;
    }
    saved.Written = workspace.SaveQIFFile(fileName, settings, checked ? &saved.ReadBack : nullptr);
    return saved;
}

void TQuietConversion::Translate(quint16, const QString &)
{
    // No controls: the translator itself updates the shared message texts of this section.
}

QString TQuietConversion::GetTranslateSectionName() const { return QStringLiteral("TfmMain"); }

void TQuietConversion::PostTranslate() { }
