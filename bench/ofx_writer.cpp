// Writing a million transactions as OFX beside writing them as QIF, each streamed the way a
// save streams them to its file. Each OFX row also shows the best time the OFX file and the
// same transactions written as QIF took (ofx_ms, qif_ms), and their ratio (ofx_per_qif), so
// that the comparison needs no second row. That is the time a user waits; the OFX writer
// makes IDs on a second core meanwhile, so the processor time of all threads is shown too
// (ofx_cpu_ms, qif_cpu_ms, ofx_per_qif_cpu).
#include "large_qif_statement.h"
#include "writers/TOFXFileWriter.h"
#include "writers/TQIFFileAssembler.h"
#include "writers/TQIFTargets.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>

namespace {

constexpr int MillionTransactions = 1000000;

// The bank statement with the IDs an OFX download gives every transaction; the made-up
// statements have none, like a QIF statement, so each file gets generated ones.
const std::vector<TParsedTransaction *> &millionWithBankIds();

// Made once per kind, on first use.
const TLargeStatement &million(TStatementKind kind)
{
    static const TLargeStatement bank(TStatementKind::Bank, MillionTransactions);
    if (kind == TStatementKind::Bank)
        return bank;
    static const TLargeStatement mixed(TStatementKind::Mixed, MillionTransactions);
    return mixed;
}

const std::vector<TParsedTransaction *> &millionWithBankIds()
{
    static const TLargeStatement statement = [] {
        TLargeStatement made(TStatementKind::Bank, MillionTransactions);
        int id = 0;
        for (TParsedTransaction *transaction : made.Transactions())
            transaction->SetReference(QString::number(++id));
        return made;
    }();
    return statement.Transactions();
}

// Counts the bytes as a file would take them.
struct TByteCounter
{
    qsizetype Bytes = 0;
    bool operator()(QByteArrayView piece)
    {
        Bytes += piece.size();
        benchmark::DoNotOptimize(piece.data());
        return true;
    }
};

// The best of the runs measured, in seconds of waiting and of the processor time of all threads.
class TBestTimes
{
public:
    template <typename TRun> void Measure(const TRun &run)
    {
        const auto wallStart = std::chrono::steady_clock::now();
        const std::clock_t processorStart = std::clock();
        run();
        FProcessor = std::min(FProcessor, double(std::clock() - processorStart) / CLOCKS_PER_SEC);
        FWall = std::min(FWall, std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
    }
    double Wall() const { return FWall; }
    double Processor() const { return FProcessor; }

private:
    double FWall = std::numeric_limits<double>::max();
    double FProcessor = std::numeric_limits<double>::max();
};

qsizetype writeQif(const std::vector<TParsedTransaction *> &transactions)
{
    TQIFOutputOptions options;
    options.Target = TQIFTargets::Quicken2017PC;
    TByteCounter counter;
    TQIFFileAssembler::WriteQIFFile(transactions, options, std::ref(counter));
    return counter.Bytes;
}

void BM_Qif(benchmark::State &state, TStatementKind kind)
{
    const auto &transactions = million(kind).Transactions();
    qsizetype bytes = 0;
    for (auto _ : state)
        bytes = writeQif(transactions);
    state.SetItemsProcessed(state.iterations() * qint64(transactions.size()));
    state.SetBytesProcessed(state.iterations() * bytes);
}

void writeOfx(benchmark::State &state, const std::vector<TParsedTransaction *> &transactions, TOutputFormat format,
    TOFXVersion version)
{
    TOFXOutputOptions options;
    options.Format = format;
    options.Version = version;
    qsizetype bytes = 0;
    TBestTimes ofx;
    TBestTimes qif;
    for (auto _ : state) {
        ofx.Measure([&] {
            TByteCounter counter;
            TOFXFileWriter::Write(transactions, options, std::ref(counter));
            bytes = counter.Bytes;
        });
        // Each OFX write is paired with a QIF write, so that both see the machine as loaded.
        state.PauseTiming();
        qif.Measure([&transactions] { benchmark::DoNotOptimize(writeQif(transactions)); });
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * qint64(transactions.size()));
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["ofx_ms"] = ofx.Wall() * 1000;
    state.counters["qif_ms"] = qif.Wall() * 1000;
    state.counters["ofx_per_qif"] = ofx.Wall() / qif.Wall();
    state.counters["ofx_cpu_ms"] = ofx.Processor() * 1000;
    state.counters["qif_cpu_ms"] = qif.Processor() * 1000;
    state.counters["ofx_per_qif_cpu"] = ofx.Processor() / qif.Processor();
}

void BM_Ofx(benchmark::State &state, TStatementKind kind, TOutputFormat format, TOFXVersion version)
{
    writeOfx(state, million(kind).Transactions(), format, version);
}

void BM_OfxWithBankIds(benchmark::State &state, TOutputFormat format, TOFXVersion version)
{
    writeOfx(state, millionWithBankIds(), format, version);
}

} // namespace

BENCHMARK_CAPTURE(BM_Qif, BankQuicken2017, TStatementKind::Bank)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Ofx, BankOFX102, TStatementKind::Bank, TOutputFormat::Ofx, TOFXVersion::Sgml102)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Ofx, BankOFX22, TStatementKind::Bank, TOutputFormat::Ofx, TOFXVersion::Xml220)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_OfxWithBankIds, BankOFX102, TOutputFormat::Ofx, TOFXVersion::Sgml102)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Qif, MixedQuicken2017, TStatementKind::Mixed)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Ofx, MixedQFX, TStatementKind::Mixed, TOutputFormat::Qfx, TOFXVersion::Sgml102)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
