// Writing a million transactions as OFX beside writing them as QIF, each streamed the way a
// save streams them to its file.
#include "large_qif_statement.h"
#include "writers/TOFXFileWriter.h"
#include "writers/TQIFFileAssembler.h"
#include "writers/TQIFTargets.h"

#include <benchmark/benchmark.h>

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

void writeOfx(benchmark::State &state, const std::vector<TParsedTransaction *> &transactions, TOutputFormat format,
    TOFXVersion version)
{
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
