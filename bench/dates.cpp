// Date recognition over a mix of the forms banks write: numeric with each separator, compact,
// month names in several languages, weekdays and times of day.
#include "helpers/Clock.h"
#include "helpers/FormatSettings.h"
#include "helpers/TDateHelper.h"

#include <QLocale>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

// The list is built once, on the first call, and shared by every iteration. It includes two-digit
// and apostrophe years, compact digits, month names, a weekday, times of day and one date with no
// year.
const QStringList &dateMix()
{
    static const QStringList mix = {
        QStringLiteral("01/31/2024"),
        QStringLiteral("1/5/24"),
        QStringLiteral("31.01.2024"),
        QStringLiteral("2024-01-31"),
        QStringLiteral("01/31'24"),
        QStringLiteral("8/31'0"),
        QStringLiteral("20240131"),
        QStringLiteral("013124"),
        QStringLiteral("15 JAN 2024"),
        QStringLiteral("JAN 15, 2024"),
        QStringLiteral("15-Jan-24"),
        QStringLiteral("August 5, 2024"),
        QStringLiteral("31 Dezember 2024"),
        QStringLiteral("3 mars 2024"),
        QStringLiteral("12 de agosto 2024"),
        QStringLiteral("1ST MAY 2024"),
        QStringLiteral("Mon Jan 15 2024"),
        QStringLiteral("2024-01-31T08:30:00"),
        QStringLiteral("12/31/2023 11:59 PM"),
        QStringLiteral("1/15"),
    };
    return mix;
}

// Called before each benchmark's timed loop, so none of this set-up is measured. Today is pinned
// to a fixed day so the results do not depend on when the benchmark runs.
void prepareAmericanSettings()
{
    SetFormatSettings(TFormatSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates), "UTF-8"));
    SetTodayProvider([] { return QDate(2026, 6, 15); });
    TDateHelper::Initialize();
}

void BM_ConvertDateMix(benchmark::State &state)
{
    prepareAmericanSettings();
    const QStringList &mix = dateMix();
    for (auto _ : state) {
        for (const QString &text : mix) {
            // The preference is set again before every text inside the timed loop, so each
            // conversion starts from m/d/y and the cost of setting it is counted too.
            TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
            double date = 0;
            // Both the result and date go through DoNotOptimize, so the compiler cannot discard
            // the conversion.
            benchmark::DoNotOptimize(TDateHelper::ConvertDate(text, date, QString(), 0));
            benchmark::DoNotOptimize(date);
        }
    }
    // Each iteration converts all twenty texts, so the reported rate is per date.
    state.SetItemsProcessed(state.iterations() * mix.size());
}
BENCHMARK(BM_ConvertDateMix);

// The commonest case in QIF files: a numeric date in the preferred order.
void BM_ConvertNumericDate(benchmark::State &state)
{
    prepareAmericanSettings();
    const QString text = QStringLiteral("01/31/2024");
    for (auto _ : state) {
        double date = 0;
        benchmark::DoNotOptimize(TDateHelper::ConvertDate(text, date, QString(), 0));
        benchmark::DoNotOptimize(date);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConvertNumericDate);

} // namespace

BENCHMARK_MAIN();
