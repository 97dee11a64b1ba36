// Saving a large QIF file as the program does, without and with reading it back: the read-back
// must cost no more than the conversion it checks.
#include "large_qif_statement.h"
#include "workspace/TCheckedQIFSave.h"
#include "writers/TQIFTargets.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Shared by both benchmarks, so a plain save and a checked save of the same target use identical
// options.
TQIFOutputOptions optionsFor(std::uint8_t target, const char *encoding)
{
    TQIFOutputOptions options;
    options.Target = target;
    options.Encoding = QString::fromLatin1(encoding);
    return options;
}

// Overwrites the same file every iteration; the save's result is only kept from being optimised
// away, so a failed save still counts as timed work.
void BM_Save(benchmark::State &state, std::uint8_t target, const char *encoding)
{
    const auto &transactions = statement<TStatementKind::Mixed>().Transactions();
    const TQIFOutputOptions options = optionsFor(target, encoding);
    // The folder lives for the whole run and, by QTemporaryDir's default, is removed with its file
    // when the benchmark returns.
    const QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("out.qif"));
    for (auto _ : state) {
        const bool saved = WriteQIFFileSafely(fileName, transactions, options);
        benchmark::DoNotOptimize(saved);
    }
    state.SetItemsProcessed(state.iterations() * qint64(transactions.size()));
}

// Writes the file and reads it back each iteration; its time minus BM_Save's time is the cost of
// the read-back.
void BM_CheckedSave(benchmark::State &state, std::uint8_t target, const char *encoding)
{
    const auto &transactions = statement<TStatementKind::Mixed>().Transactions();
    const TQIFOutputOptions options = optionsFor(target, encoding);
    const QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("out.qif"));
    for (auto _ : state) {
        const TCheckedSave save = SaveCheckedQIFFile(fileName, transactions, options);
        // A file that does not read back as written reports the run as an error rather than a time
        // that would hide the mismatch.
        if (!save.ReadBack.Passed())
            state.SkipWithError("the file did not read back as written");
    }
    // Counted exactly as in BM_Save, so the two rows compare per transaction.
    state.SetItemsProcessed(state.iterations() * qint64(transactions.size()));
}

} // namespace

// Each target is registered as a plain save followed by a checked save under the same name, so the
// pair sits side by side in the output.
BENCHMARK_CAPTURE(BM_Save, Quicken2017Western, TQIFTargets::Quicken2017PC, "Western")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckedSave, Quicken2017Western, TQIFTargets::Quicken2017PC, "Western")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Save, NetSuiteWestern, TQIFTargets::NetSuite, "Western")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckedSave, NetSuiteWestern, TQIFTargets::NetSuite, "Western")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Save, Quicken2017Japanese, TQIFTargets::Quicken2017PC, "Japanese")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckedSave, Quicken2017Japanese, TQIFTargets::Quicken2017PC, "Japanese")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Save, YnabUtf8, TQIFTargets::YNAB, "Western")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckedSave, YnabUtf8, TQIFTargets::YNAB, "Western")->Unit(benchmark::kMillisecond);

// Supplies main, which runs every benchmark registered above.
BENCHMARK_MAIN();
