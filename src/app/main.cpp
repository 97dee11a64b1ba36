#include "workspace/TCommandLine.h"
#include "workspace/TMyApp.h"
#include "workspace/TQuietConversion.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

enum TExitCode { ecOk = 0, ecUsage = 2 };

void printUsage(std::FILE *stream)
{
    const QString usage = QStringLiteral(
        "Usage: vantelo [profile] input-file [input-file ...] output.qif\n"
        "       vantelo --help | --version\n"
        "\n"
        "Converts bank statements (OFX, QFX, QBO, QIF) into one QIF file without opening a\n"
        "window, with the target, date format, account, encoding, decimals and payee mapping\n"
        "stored by the last windowed run.\n"
        "\n"
        "Example:\n"
        "  vantelo statement.qfx savings.ofx checking.qif\n");
    std::fputs(usage.toLocal8Bit().constData(), stream);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);

    if (arguments == QStringList{QStringLiteral("--help")}) {
        printUsage(stdout);
        return ecOk;
    }
    if (arguments == QStringList{QStringLiteral("--version")}) {
        std::printf("%s\n", MyApp().Caption().toLocal8Bit().constData());
        return ecOk;
    }
    if (isCommandLineQuiet(arguments))
        return TQuietConversion().Run(arguments);
    printUsage(stderr);
    return ecUsage;
}
