// Writing a million transactions as OFX beside writing them as QIF, each streamed the way a
// save streams them to its file. Each OFX write is paired with a QIF write of the same
// transactions right after it, so that both see the machine equally loaded: each OFX row
// shows the median of the pairs' ratios (ofx_per_qif) and the best times (ofx_ms, qif_ms), so
// that the comparison needs no second row. That is the time a user waits; the OFX writer
// makes IDs on a second core meanwhile, so the processor time of all threads is compared too
// (ofx_per_qif_cpu, ofx_cpu_ms, qif_cpu_ms).
#include "large_qif_statement.h"
#include "writers/TOFXFileWriter.h"
#include "writers/TQIFFileAssembler.h"
#include "writers/TQIFTargets.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>
#include <vector>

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

// How long one run took: waiting, and the processor time of all threads, in milliseconds.
struct TTimes
{
    double Wall = 0;
    double Processor = 0;
};

template <typename TRun> TTimes timed(const TRun &run)
{
    const auto wallStart = std::chrono::steady_clock::now();
    const std::clock_t processorStart = std::clock();
    run();
    return { std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count(),
        double(std::clock() - processorStart) * 1000 / CLOCKS_PER_SEC };
}

// The best times and the median ratio of pairs of runs.
class TPairedTimes
{
public:
    void Add(const TTimes &first, const TTimes &second) { FPairs.push_back({ first, second }); }
    double BestFirst(double TTimes::*measure) const { return best(&TPair::First, measure); }
    double BestSecond(double TTimes::*measure) const { return best(&TPair::Second, measure); }
    double MedianRatio(double TTimes::*measure) const
    {
        std::vector<double> ratios;
        for (const TPair &pair : FPairs)
            ratios.push_back(pair.First.*measure / pair.Second.*measure);
        std::sort(ratios.begin(), ratios.end());
        return ratios.empty() ? 0 : ratios[ratios.size() / 2];
    }

private:
    struct TPair
    {
        TTimes First;
        TTimes Second;
    };
    double best(TTimes TPair::*run, double TTimes::*measure) const
    {
        double least = std::numeric_limits<double>::max();
        for (const TPair &pair : FPairs)
            least = std::min(least, pair.*run.*measure);
        return least;
    }

    std::vector<TPair> FPairs;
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
    TPairedTimes ofxAndQif;
    for (auto _ : state) {
        const TTimes ofx = timed([&] {
            TByteCounter counter;
            TOFXFileWriter::Write(transactions, options, std::ref(counter));
            bytes = counter.Bytes;
        });
        state.PauseTiming();
        ofxAndQif.Add(ofx, timed([&transactions] { benchmark::DoNotOptimize(writeQif(transactions)); }));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * qint64(transactions.size()));
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["ofx_ms"] = ofxAndQif.BestFirst(&TTimes::Wall);
    state.counters["qif_ms"] = ofxAndQif.BestSecond(&TTimes::Wall);
    state.counters["ofx_per_qif"] = ofxAndQif.MedianRatio(&TTimes::Wall);
    state.counters["ofx_cpu_ms"] = ofxAndQif.BestFirst(&TTimes::Processor);
    state.counters["qif_cpu_ms"] = ofxAndQif.BestSecond(&TTimes::Processor);
    state.counters["ofx_per_qif_cpu"] = ofxAndQif.MedianRatio(&TTimes::Processor);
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
