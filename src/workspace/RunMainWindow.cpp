/*
 * Creates the widget application from the command line and returns 0.
 */
#include "workspace/RunMainWindow.h"

#include <QApplication>

int RunMainWindow(int &argc, char **argv)
{
    QApplication application(argc, argv);
    return 0;
}
