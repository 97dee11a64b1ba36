#include "helpers/Clock.h"

#include <chrono>

namespace {

// Asking the system for the date reads the time-zone file each time, and date recognition asks
// for every date of a statement; a date the system gave within the last second is still good.
QDate systemToday()
{
    using TSteadyClock = std::chrono::steady_clock;
    thread_local QDate today;
    thread_local TSteadyClock::time_point asked;
    const TSteadyClock::time_point now = TSteadyClock::now();
    if (!today.isValid() || now - asked > std::chrono::seconds(1)) {
        today = QDate::currentDate();
        asked = now;
    }
    return today;
}

TTodayProvider &todayProvider()
{
    static TTodayProvider provider;
    return provider;
}

} // namespace

QDate Today()
{
    const TTodayProvider &provider = todayProvider();
    return provider ? provider() : systemToday();
}

void SetTodayProvider(TTodayProvider provider) { todayProvider() = std::move(provider); }

TScopedToday::TScopedToday(QDate fixedToday)
{
    SetTodayProvider([fixedToday] { return fixedToday; });
}

TScopedToday::~TScopedToday() { SetTodayProvider({}); }
