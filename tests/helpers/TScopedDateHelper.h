#pragma once

#include "helpers/Clock.h"
#include "helpers/FormatSettings.h"
#include "helpers/TDateHelper.h"

#include <QLocale>

// Runs a test with fixed regional settings and a fixed today, the date recogniser started from
// them, and the recogniser started again from the restored settings afterwards.
class TScopedDateHelper
{
public:
    explicit TScopedDateHelper(QDate today = QDate(2026, 6, 15), TFormatSettings settings = UsEnglish())
        : FSettings(std::move(settings))
        , FToday(today)
    {
        TDateHelper::Initialize();
    }

    static TFormatSettings UsEnglish() { return FromLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }
    static TFormatSettings FromLocale(const QLocale &locale) { return TFormatSettings::FromLocale(locale, "UTF-8"); }

private:
    struct TRestartOnExit
    {
        ~TRestartOnExit() { TDateHelper::Initialize(); }
    };

    // Declared first so that it runs after the settings and the clock are restored.
    TRestartOnExit FRestart;
    TScopedFormatSettings FSettings;
    TScopedToday FToday;
};
