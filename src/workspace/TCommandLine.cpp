#include "workspace/TCommandLine.h"

#include <QFileInfo>

bool SkipCommandLine = false;

namespace {

// The text from the last "." of the name part on, as the extension is understood everywhere
// in the program ("archive.tar.QIF" and ".qif" both end in ".qif").
bool hasQifExtension(const QString &argument)
{
    const qsizetype nameStart = argument.lastIndexOf(u'/') + 1;
    const qsizetype dot = argument.lastIndexOf(u'.');
    return dot >= nameStart && argument.sliced(dot).compare(QLatin1StringView(".qif"), Qt::CaseInsensitive) == 0;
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
