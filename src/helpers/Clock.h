#pragma once

#include <QDate>
#include <functional>

// The one source of "today" for the whole program, so that tests can fix the current date
// (dates without a year, unreadable dates and the current year all depend on it).
using TTodayProvider = std::function<QDate()>;

QDate Today();
// An empty provider restores the system clock.
void SetTodayProvider(TTodayProvider provider);

class TScopedToday
{
public:
    explicit TScopedToday(QDate fixedToday);
    ~TScopedToday();
    TScopedToday(const TScopedToday &) = delete;
    TScopedToday &operator=(const TScopedToday &) = delete;
};
