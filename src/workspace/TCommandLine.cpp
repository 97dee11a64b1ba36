#include "workspace/TCommandLine.h"

#include "helpers/FileNameExtension.h"

#include <QFileInfo>

bool SkipCommandLine = false;

namespace {

// "archive.tar.QIF" and ".qif" both count.
bool hasQifExtension(const QString &argument)
{
    return FileNameExtension(argument).compare(QLatin1StringView("qif"), Qt::CaseInsensitive) == 0;
}

} // namespace

bool isCommandLineQuiet(const QStringList &arguments)
{
    return !SkipCommandLine && arguments.size() >= 2 && hasQifExtension(arguments.last());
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
    if (first < last && hasQifExtension(arguments.last())) {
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
        } else {
            if (argument == QLatin1StringView("--"))
                ++first;
            break;
        }
    }
    options.Arguments = arguments.mid(first);
    return options;
}
