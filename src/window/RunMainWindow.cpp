#include "window/RunMainWindow.h"

#include "window/ProgramIcon.h"
#include "window/TWidgetsMainWindowDialogs.h"
#include "window/TWidgetsUserInterface.h"
#include "window/TfmMain.h"
#include "workspace/UserInterface.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Qt gives up on a missing display with a fatal message and an abort; the user gets one
// sentence that says how to do without the window instead.
void exitWithoutDisplay(QtMsgType type, const QMessageLogContext &, const QString &)
{
    if (type != QtFatalMsg)
        return;
    std::fputs("vantelo: there is no display to open the window on; to convert without a window, name the "
               "output file last: vantelo statement.ofx output.qif\n",
        stderr);
    std::_Exit(1);
}

} // namespace

int RunMainWindow(int &argc, char **argv)
{
    // The warnings Qt prints while it looks for a display are replaced by the sentence above.
    const QtMessageHandler previous = qInstallMessageHandler(exitWithoutDisplay);
    QApplication application(argc, argv);
    qInstallMessageHandler(previous);
    QApplication::setWindowIcon(ProgramIcon());
    // Desktops match the window to the installed desktop entry by this name (Wayland needs it).
    QGuiApplication::setDesktopFileName(QStringLiteral("app.vantelo.Vantelo"));

    InstallUserInterface(std::make_unique<TWidgetsUserInterface>());
    TWidgetsMainWindowDialogs dialogs;
    TfmMain window(QApplication::arguments().mid(1), dialogs);
    window.show();
    return QApplication::exec();
}
