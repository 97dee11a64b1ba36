// Writing a million transactions as OFX beside writing them as QIF, each streamed the way a
// save streams them to its file. Each OFX row also shows the best processor time of the OFX
// file and of the same transactions written as QIF (ofx_ms, qif_ms), and their ratio
// (ofx_per_qif), so that the comparison needs no second row.
#include "large_qif_statement.h"
#include "writers/TOFXFileWriter.h"
#include "writers/TQIFFileAssembler.h"
#include "writers/TQIFTargets.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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

double processorSeconds() { return double(std::clock()) / CLOCKS_PER_SEC; }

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

// The best of three QIF writes of the transactions, in seconds of processor time.
double bestQifSeconds(const std::vector<TParsedTransaction *> &transactions)
{
    double best = std::numeric_limits<double>::max();
    for (int run = 0; run < 3; ++run) {
        const double start = processorSeconds();
        benchmark::DoNotOptimize(writeQif(transactions));
        best = std::min(best, processorSeconds() - start);
    }
    return best;
}

void writeOfx(benchmark::State &state, const std::vector<TParsedTransaction *> &transactions, TOutputFormat format,
    TOFXVersion version)
{
    TOFXOutputOptions options;
    options.Format = format;
    options.Version = version;
    qsizetype bytes = 0;
    double bestOfx = std::numeric_limits<double>::max();
    for (auto _ : state) {
        const double start = processorSeconds();
        TByteCounter counter;
        TOFXFileWriter::Write(transactions, options, std::ref(counter));
        bytes = counter.Bytes;
        bestOfx = std::min(bestOfx, processorSeconds() - start);
    }
    state.SetItemsProcessed(state.iterations() * qint64(transactions.size()));
    state.SetBytesProcessed(state.iterations() * bytes);
    const double bestQif = bestQifSeconds(transactions);
    state.counters["ofx_ms"] = bestOfx * 1000;
    state.counters["qif_ms"] = bestQif * 1000;
    state.counters["ofx_per_qif"] = bestOfx / bestQif;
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

BENCHMARK_CAPTURE(BM_Qif, BankQuicken2017, TStatementKind::Bank)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Ofx, BankOFX102, TStatementKind::Bank, TOutputFormat::Ofx, TOFXVersion::Sgml102)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Ofx, BankOFX22, TStatementKind::Bank, TOutputFormat::Ofx, TOFXVersion::Xml220)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OfxWithBankIds, BankOFX102, TOutputFormat::Ofx, TOFXVersion::Sgml102)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Qif, MixedQuicken2017, TStatementKind::Mixed)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Ofx, MixedQFX, TStatementKind::Mixed, TOutputFormat::Qfx, TOFXVersion::Sgml102)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
