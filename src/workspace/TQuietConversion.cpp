#include "workspace/TQuietConversion.h"

#include "helpers/Clock.h"
#include "helpers/TDateHelper.h"
#include "localisation/Translator.h"
#include "settings/SettingsStores.h"
#include "workspace/DesktopServices.h"
#include "workspace/StartUpSteps.h"
#include "workspace/TCheckedOFXSave.h"
#include "workspace/TCommandLine.h"
#include "workspace/TConversionReport.h"
#include "workspace/TConversionWorkspace.h"
#include "workspace/TMyApp.h"
#include "workspace/TOutputSettings.h"
#include "workspace/TReadBackResult.h"

#include <QFileInfo>

namespace {

// Every message goes to standard error in a run without a window. Returns whether a statement
// stopped the conversion.
bool reportCsvProblems(const std::vector<TLoadedFile> &files)
{
    bool stopped = false;
    for (const TLoadedFile &file : files) {
        const QString name = QFileInfo(file.Path).fileName();
        if (!file.Problem.isEmpty())
            ShowMessageBox(name + QStringLiteral(": ") + file.Problem,
                { TMessageIcon::Warning, TMessageButtons::Ok, std::nullopt });
        for (const TCsvRejectedRow &row : file.Rejected)
            ShowMessageBox(name + QStringLiteral(": ") + row.Message(),
                { TMessageIcon::Warning, TMessageButtons::Ok, std::nullopt });
        stopped = stopped || file.Skipped == TLoadedFile::TSkip::Refused;
    }
    return stopped;
}

} // namespace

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
    workspace.SetCsvProfiles(TCsvProfileChoice(profilesFolder, commandLine.Profile));
    workspace.UseMemory(ConversionMemoryFile());
    for (const QString &input : commandLine.Inputs)
        workspace.OpenStatementFile(input);
    if (options.NewOnly)
        workspace.SetConvertedBeforeTicked(false);
    // A CSV statement that could not be read as its profile says stops the conversion: a QIF
    // file without some of its rows would be imported as if it were whole.
    if (reportCsvProblems(workspace.LoadedFiles())) {
        if (options.Report) {
            TConversionReport summary(workspace);
            if (!commandLine.Output.isEmpty())
                summary.SetOutput(commandLine.Output, settings,
                    TOutputFormats::ForFileName(commandLine.Output).value_or(TOutputFormat::Qif), nullptr, nullptr);
            report(summary.Json());
        }
        return ecCannotSave;
    }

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

TQuietConversion::TSavedOutput TQuietConversion::save(TConversionWorkspace &workspace, const QString &fileName,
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
