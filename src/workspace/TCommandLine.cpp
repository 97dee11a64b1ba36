#include "workspace/TCommandLine.h"

#include "writers/TOutputFormat.h"

#include <QFileInfo>

bool SkipCommandLine = false;

namespace {

// Whether the last argument names the output, by its extension in any letter case
// ("archive.tar.QIF" and ".qif" count). Before the program wrote the OFX family, "vantelo
// a.ofx b.ofx" opened both statements in the window, and it must never become a conversion
// that overwrites b.ofx: an OFX, QFX or QBO name is the output only while no file has it.
bool isOutputArgument(const QString &argument)
{
    const std::optional<TOutputFormat> format = TOutputFormats::ForFileName(argument);
    if (!format)
        return false;
    return !TOutputFormats::IsOfxFamily(*format) || !QFileInfo::exists(argument);
}

// Qt's options for every application, as QGuiApplication and QApplication take them.
const QStringList ToolkitOptionsWithValue {
    QStringLiteral("platform"),
    QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"),
    QStringLiteral("plugin"),
    QStringLiteral("qmljsdebugger"),
    QStringLiteral("style"),
    QStringLiteral("stylesheet"),
    QStringLiteral("session"),
    QStringLiteral("display"),
    QStringLiteral("geometry"),
    QStringLiteral("qwindowgeometry"),
    QStringLiteral("qwindowicon"),
    QStringLiteral("qwindowtitle"),
    QStringLiteral("title"),
    QStringLiteral("name"),
    QStringLiteral("visual"),
    QStringLiteral("dialogs"),
};
const QStringList ToolkitFlags { QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("nograb"),
    QStringLiteral("dograb"), QStringLiteral("sync") };

// "-style", "--style" and "-style=Fusion" all name the option "style".
QString toolkitOptionName(const QString &argument)
{
    if (!argument.startsWith(u'-') || argument == QLatin1StringView("-") || argument == QLatin1StringView("--"))
        return {};
    const QString name = argument.mid(argument.startsWith(QLatin1StringView("--")) ? 2 : 1);
    return name.left(name.indexOf(u'='));
}

} // namespace

QStringList WithoutToolkitOptions(const QStringList &arguments)
{
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1StringView("--")) {
            kept << arguments.mid(i);
            break;
        }
        const QString name = toolkitOptionName(argument);
        if (ToolkitFlags.contains(name))
            continue;
        if (ToolkitOptionsWithValue.contains(name)) {
            // The value follows as the next argument unless it came after "=".
            if (!argument.contains(u'='))
                ++i;
            continue;
        }
        kept << argument;
    }
    return kept;
}

bool isCommandLineQuiet(const QStringList &arguments)
{
    return !SkipCommandLine && arguments.size() >= 2 && isOutputArgument(arguments.last());
}

TCommandLine TCommandLine::Parse(const QStringList &arguments, const QString &profilesFolder)
{
    TCommandLine commandLine;
    if (arguments.isEmpty())
        return commandLine;
    qsizetype first = 0;
    const QString &candidate = arguments.front();
    if (!candidate.isEmpty() && QFileInfo(profilesFolder + candidate + QStringLiteral(".csvmap")).isFile()) {
        commandLine.Profile = candidate;
        first = 1;
    }
    qsizetype last = arguments.size() - 1;
    if (first < last && isOutputArgument(arguments.last())) {
        commandLine.Output = QFileInfo(arguments.last()).absoluteFilePath();
        --last;
    }
    for (qsizetype i = first; i <= last; ++i)
        commandLine.Inputs << arguments.at(i);
    return commandLine;
}

TQuietOptions TQuietOptions::Parse(const QStringList &arguments)
{
    TQuietOptions options;
    qsizetype first = 0;
    for (; first < arguments.size(); ++first) {
        const QString &argument = arguments.at(first);
        if (argument == QLatin1StringView("--report")) {
            options.Report = true;
        } else if (argument == QLatin1StringView("--new-only")) {
            options.NewOnly = true;
        } else {
            if (argument == QLatin1StringView("--"))
                ++first;
            break;
        }
    }
    options.Arguments = arguments.mid(first);
    return options;
}
