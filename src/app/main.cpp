#include "TEmbeddedLibrary.h"
#include "WindowLibraryImage.h"
#include "window/WindowEntry.h"

#include "updates/ProgramVersionStamp.h"
#include "updates/TSelfCopy.h"
#include "workspace/TCommandLine.h"
#include "workspace/TMyApp.h"
#include "workspace/TQuietConversion.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

enum TExitCode
{
    ecOk = 0,
    ecNoWindow = 1,
    ecSetupFailed = 2
};

enum class TStart
{
    Help,
    Version,
    Quiet,
    Window,
    Setup
};

void printUsage()
{
    const QString usage
        = QStringLiteral("Usage: vantelo [--report] [--new-only] [--] [profile] input-file ... output\n"
                         "       vantelo [input-file ...]\n"
                         "       vantelo --help | --version\n"
                         "\n"
                         "With an output file named last, converts bank statements (OFX, QFX, QBO, QIF) into one\n"
                         "file without opening a window, with the target, date format, account, encoding,\n"
                         "decimals and payee mapping stored by the last windowed run. The output's extension\n"
                         "chooses its format: .qif, or .ofx, .qfx, .qbo for a statement of the OFX family; an\n"
                         "OFX, QFX or QBO file that exists already is never an output but one more input.\n"
                         "Otherwise opens the window with the input files loaded.\n"
                         "\n"
                         "  --report  read the written file back to check it, and print one JSON object:\n"
                         "            inputs[]       path, then reader (\"ofx\", \"qif\" or \"csv\"),\n"
                         "                           transactions and convertedBefore, or skipped\n"
                         "                           (why the file was not read)\n"
                         "            output         null without an output file; else path, written,\n"
                         "                           format, then target, encoding, charset (QIF)\n"
                         "                           or version, accountsWithoutBalance[] and\n"
                         "                           missingInstitutionFields[] (OFX family), and\n"
                         "                           when written:\n"
                         "                           records, accounts[] (account, records, total,\n"
                         "                           splitTotal), readBack (checked, fileRead,\n"
                         "                           differences[])\n"
                         "            dateOrder      null without transactions; else order (\"m/d/y\",\n"
                         "                           \"d/m/y\", \"y/m/d\"), reason (\"settled\", \"regional\",\n"
                         "                           \"kept\", \"unambiguous\", \"fixed\"), and date and row\n"
                         "                           when settled\n"
                         "            repeatedIds[]  account, id and rows of each bank transaction ID\n"
                         "                           loaded more than once\n"
                         "            balances[]     per account: closing, asOf and available as the\n"
                         "                           statement states them, runningChecked, agrees and\n"
                         "                           firstBreak (row, difference) of its running balances\n"
                         "  --new-only  leave out the transactions an earlier conversion wrote\n"
                         "  --        ends the options: a file name after it may start with \"--\"\n"
                         "\n"
                         "Exit status: 0 converted, 1 not written, 3 written but not read back as written\n"
                         "(--report only).\n"
                         "\n"
                         "Example:\n"
                         "  vantelo statement.qfx savings.ofx checking.qif\n"
                         "  vantelo --report statement.qfx checking.qif > report.json\n");
    std::fputs(usage.toLocal8Bit().constData(), stdout);
}

// As QCoreApplication takes them on Unix; they are needed before any application object
// exists, because they decide which kind of application the process gets.
QStringList argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

TStart chooseStart(const QStringList &arguments)
{
    if (arguments == QStringList { QStringLiteral("--help") })
        return TStart::Help;
    if (arguments == QStringList { QStringLiteral("--version") })
        return TStart::Version;
    if (arguments.size() == 2 && arguments.front() == QLatin1StringView("setup"))
        return TStart::Setup;
    return isCommandLineQuiet(arguments) ? TStart::Quiet : TStart::Window;
}

// The setup start of a downloaded update: the new program, started as "setup <installed
// program>", copies itself over the installed program, unless that one is as new or newer, and
// starts the copy. True when both worked and the process is to end.
bool finishSetup(const QString &installedProgram)
{
    // Opened once, from the process itself: the user who asked for the update may write the
    // folder this program was started from, also while it runs as root.
    QFile self;
    if (!TSelfCopy::IsReplaceableBy(installedProgram, OwnProgramVersion()) || !TSelfCopy::OpenRunningProgram(self)
        || !TSelfCopy::CopyMe(self, installedProgram))
        return false;
    // A run through pkexec is root's, without the user's desktop: the updater that asked for it
    // waits for it to end, starts the copy itself, as its user, and removes the update's folder.
    if (TSelfCopy::StartedThroughPkexec())
        return true;
    TSelfCopy::RemoveUpdateFolder(TSelfCopy::RunningProgram());
    return TSelfCopy::StartMe(installedProgram);
}

// The windows live in a module the program carries inside itself, so that the other starts
// never load Qt Widgets and Qt Gui.
int runWindow(int &argc, char **argv)
{
    TEmbeddedLibrary library("vantelo-window", WindowLibraryImage());
    const auto entry = reinterpret_cast<decltype(&VanteloRunWindow)>(library.Symbol(WindowEntryName));
    if (!entry) {
        std::fprintf(stderr, "vantelo: cannot open the window: %s\n", library.Error().c_str());
        return ecNoWindow;
    }
    return entry(&argc, argv);
}

int runWithoutWindow(TStart start, int &argc, char **argv, const QStringList &arguments)
{
    QCoreApplication application(argc, argv);
    if (start == TStart::Help) {
        printUsage();
        return ecOk;
    }
    if (start == TStart::Version) {
        std::printf("%s\n", MyApp().Caption().toLocal8Bit().constData());
        return ecOk;
    }
    return TQuietConversion().Run(
        arguments, [](const QByteArray &report) { std::fwrite(report.constData(), 1, size_t(report.size()), stdout); });
}

} // namespace

int main(int argc, char **argv)
{
    // Toolkit options matter to a window only: with them or without, a command line that
    // names an output file converts quietly.
    const QStringList arguments = WithoutToolkitOptions(argumentsOf(argc, argv));
    const TStart start = chooseStart(arguments);
    if (start == TStart::Setup) {
        if (finishSetup(arguments.back()))
            return ecOk;
        // Never a window as root: the updater that asked learns the failure from the status.
        if (TSelfCopy::StartedThroughPkexec())
            return ecSetupFailed;
        // The program runs from where the update put it, ignoring its command line.
        SkipCommandLine = true;
    }
    if (start == TStart::Setup || start == TStart::Window)
        return runWindow(argc, argv);
    return runWithoutWindow(start, argc, argv, arguments);
}
