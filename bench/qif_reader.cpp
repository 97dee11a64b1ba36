// Reading a generated QIF file of 100,000 records with split parts, and files whose lines all
// start with "^" (which the reader splits into two lines).
#include "helpers/Clock.h"
#include "helpers/FormatSettings.h"
#include "helpers/TDateHelper.h"
#include "model/AccountRegistry.h"
#include "model/TParsedAccount.h"
#include "readers/TQIFReader.h"

#include <QLocale>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

QString generatedQif(int records)
{
    QString text = QStringLiteral("!Type:Bank\n");
    for (int i = 0; i < records; ++i) {
        const QString n = QString::number(i);
        text += QStringLiteral("D%1/%2/2024\n").arg(i % 12 + 1).arg(i % 28 + 1);
        text += QStringLiteral("T-123.45\nPPayee number ") + n + QStringLiteral("\nMMemo for record ") + n;
        text += QStringLiteral("\nN") + n + QStringLiteral("\nLCategory:Sub\nCX\n");
        text += QStringLiteral("SFood\nEBread and butter\n$-60.00\nSDrinks\nEMilk\n$-63.45\n^\n");
    }
    return text;
}

void prepareAmericanSettings()
{
    SetFormatSettings(TFormatSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates), "UTF-8"));
    SetTodayProvider([] { return QDate(2026, 6, 15); });
    TDateHelper::Initialize();
}

void freeAccounts()
{
    const std::list<TParsedAccount *> &accounts = AccountRegistry().Accounts();
    while (!accounts.empty())
        delete accounts.back();
}

int read(const TStatementLines &lines)
{
    int kept = 0;
    TQIFReader::ParseStrings(
        lines, {}, [&kept](TParsedTransaction *) { ++kept; }, QString());
    return kept;
}

enum TMemory
{
    ReusedMemory,
    FreshMemory
};

// With ReusedMemory the model of each reading lands in memory that the previous one freed; with
// FreshMemory the freed memory goes back to the system first, as in a program that reads one
// file, so the cost of the system handing out new pages is included.
void readLines(benchmark::State &state, const TStatementLines &lines, qint64 bytes, TMemory memory = ReusedMemory)
{
    prepareAmericanSettings();
    read(lines);
    freeAccounts();
    for (auto _ : state) {
        benchmark::DoNotOptimize(read(lines));
        state.PauseTiming();
        freeAccounts();
        if (memory == FreshMemory)
            malloc_trim(0);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

const QString &generatedText()
{
    static const QString text = generatedQif(100000);
    return text;
}

const TStatementLines &generatedLines()
{
    static const TStatementLines lines = TStatementLines::FromText(generatedText());
    return lines;
}

void BM_ReadQifWithSplits(benchmark::State &state)
{
    state.counters["records"] = 100000;
    readLines(state, generatedLines(), generatedText().toUtf8().size(), TMemory(state.range(0)));
}
BENCHMARK(BM_ReadQifWithSplits)
    ->ArgName("fresh_memory")
    ->Arg(ReusedMemory)
    ->Arg(FreshMemory)
    ->Unit(benchmark::kMillisecond);

// Every record line written after the "^" of the previous record.
void BM_ReadCaretPrefixedLines(benchmark::State &state)
{
    const int records = int(state.range(0));
    QStringList lines { QStringLiteral("!Type:Bank") };
    for (int i = 0; i < records; ++i)
        lines << QStringLiteral("^D01/02/2018") << QStringLiteral("^T-1.00");
    readLines(state, TStatementLines::FromList(lines), lines.join(u'\n').size());
    state.SetComplexityN(records);
}
BENCHMARK(BM_ReadCaretPrefixedLines)
    ->RangeMultiplier(4)
    ->Range(1 << 12, 1 << 18)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

// One line of carets: each one splits the rest of the line again.
void BM_ReadOneLineOfCarets(benchmark::State &state)
{
    readLines(state, TStatementLines::FromList({ QString(state.range(0), u'^') }), state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadOneLineOfCarets)
    ->RangeMultiplier(4)
    ->Range(1 << 12, 1 << 20)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
