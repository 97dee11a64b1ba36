// Assembling and encoding a large QIF file, as a save of a big statement does.
#include "large_qif_statement.h"
#include "writers/TQIFFileAssembler.h"
#include "writers/TQIFTargets.h"

#include <benchmark/benchmark.h>

namespace {

// Each iteration builds the whole file in memory as one byte array, with the encoding name passed
// through as Latin-1 text. Only the last iteration's size is kept, and it stands for every
// iteration in the bytes rate.
void assembleAndEncode(
    benchmark::State &state, const TLargeStatement &statement, std::uint8_t target, const char *encoding)
{
    const auto &transactions = statement.Transactions();
    TQIFOutputOptions options;
    options.Target = target;
    options.Encoding = QString::fromLatin1(encoding);
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray file = TQIFFileAssembler::AssembleQIFFile(transactions, options);
        bytes = file.size();
        // Marks the file's bytes as used, so the assembly cannot be dropped as dead code.
        benchmark::DoNotOptimize(file.constData());
    }
    // Items are transactions, so the rate reads as transactions per second and stays comparable
    // across targets and encodings.
    state.SetItemsProcessed(state.iterations() * qint64(transactions.size()));
    state.SetBytesProcessed(state.iterations() * bytes);
}

// The three benchmarks below differ only in the kind of statement they hand to assembleAndEncode.
void BM_Mixed(benchmark::State &state, std::uint8_t target, const char *encoding)
{
    assembleAndEncode(state, statement<TStatementKind::Mixed>(), target, encoding);
}

void BM_Bank(benchmark::State &state, std::uint8_t target, const char *encoding)
{
    assembleAndEncode(state, statement<TStatementKind::Bank>(), target, encoding);
}

void BM_JapaneseBank(benchmark::State &state, std::uint8_t target, const char *encoding)
{
    assembleAndEncode(state, statement<TStatementKind::JapaneseBank>(), target, encoding);
}

} // namespace

// Each row pairs a target with an encoding and names them in the reported label; all times are
// shown in milliseconds.
BENCHMARK_CAPTURE(BM_Mixed, Quicken2017Western, TQIFTargets::Quicken2017PC, "Western")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Mixed, NetSuiteWestern, TQIFTargets::NetSuite, "Western")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Mixed, Quicken2017Japanese, TQIFTargets::Quicken2017PC, "Japanese")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Mixed, YnabUtf8, TQIFTargets::YNAB, "Western")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Bank, Quicken2017Western, TQIFTargets::Quicken2017PC, "Western")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Bank, NetSuiteWestern, TQIFTargets::NetSuite, "Western")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Bank, MYOBHebrew, TQIFTargets::MYOB, "Hebrew")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Bank, YnabUtf8, TQIFTargets::YNAB, "Western")->Unit(benchmark::kMillisecond);
// The Japanese statement is written with a Japanese encoding and with the YNAB target, so both
// encoders see text outside Latin-1.
BENCHMARK_CAPTURE(BM_JapaneseBank, Quicken2017Japanese, TQIFTargets::Quicken2017PC, "Japanese")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_JapaneseBank, YnabUtf8, TQIFTargets::YNAB, "Western")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
