#include "helpers/Clock.h"

namespace {

TTodayProvider &todayProvider()
{
    static TTodayProvider provider;
    return provider;
}

} // namespace

QDate Today()
{
    const TTodayProvider &provider = todayProvider();
    return provider ? provider() : QDate::currentDate();
}

void SetTodayProvider(TTodayProvider provider)
{
    todayProvider() = std::move(provider);
}

TScopedToday::TScopedToday(QDate fixedToday)
{
    SetTodayProvider([fixedToday] { return fixedToday; });
}

TScopedToday::~TScopedToday()
{
    SetTodayProvider({});
}
