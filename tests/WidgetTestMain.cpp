#include "helpers/FormatSettings.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

// The main of the window tests: a QApplication and the same fixed regional settings as every
// other test. Windows are drawn offscreen unless the run asks for another platform, so the tests
// also run (and are listed at build time) on a machine without a display.
int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetFormatSettings(TFormatSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates), "UTF-8"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
