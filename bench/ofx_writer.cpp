// Writing a million transactions as OFX beside writing them as QIF, each streamed the way a
// save streams them to its file.
#include "large_qif_statement.h"
#include "writers/TOFXFileWriter.h"
#include "writers/TQIFFileAssembler.h"
#include "writers/TQIFTargets.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int MillionTransactions = 1000000;

// Made once per kind, on first use.
const TLargeStatement &million(TStatementKind kind)
{
    static const TLargeStatement bank(TStatementKind::Bank, MillionTransactions);
    if (kind == TStatementKind::Bank)
        return bank;
    static const TLargeStatement mixed(TStatementKind::Mixed, MillionTransactions);
    return mixed;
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

void BM_Qif(benchmark::State &state, TStatementKind kind)
{
    const auto &transactions = million(kind).Transactions();
    TQIFOutputOptions options;
    options.Target = TQIFTargets::Quicken2017PC;
    qsizetype bytes = 0;
    for (auto _ : state) {
        TByteCounter counter;
        TQIFFileAssembler::WriteQIFFile(transactions, options, std::ref(counter));
        bytes = counter.Bytes;
    }
    state.SetItemsProcessed(state.iterations() * qint64(transactions.size()));
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_Ofx(benchmark::State &state, TStatementKind kind, TOutputFormat format, TOFXVersion version)
{
    const auto &transactions = million(kind).Transactions();
    TOFXOutputOptions options;
    options.Format = format;
    options.Version = version;
    qsizetype bytes = 0;
    for (auto _ : state) {
        TByteCounter counter;
        TOFXFileWriter::Write(transactions, options, std::ref(counter));
        bytes = counter.Bytes;
    }
    state.SetItemsProcessed(state.iterations() * qint64(transactions.size()));
    state.SetBytesProcessed(state.iterations() * bytes);
}

} // namespace

BENCHMARK_CAPTURE(BM_Qif, BankQuicken2017, TStatementKind::Bank)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Ofx, BankOFX102, TStatementKind::Bank, TOutputFormat::Ofx, TOFXVersion::Sgml102)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Ofx, BankOFX22, TStatementKind::Bank, TOutputFormat::Ofx, TOFXVersion::Xml220)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Qif, MixedQuicken2017, TStatementKind::Mixed)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Ofx, MixedQFX, TStatementKind::Mixed, TOutputFormat::Qfx, TOFXVersion::Sgml102)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
