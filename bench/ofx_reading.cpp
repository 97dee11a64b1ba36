// Reading generated OFX statements through the load dispatch, as the workspace does: the lines
// are in memory, every kept transaction is handed to a receiver that keeps a reference.
#include "model/AccountRegistry.h"
#include "model/TParsedAccount.h"
#include "ofx_statement_generator.h"
#include "readers/ParseStatementLines.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

struct TStatement
{
    // Bytes stays 0 until the statement is generated, which marks a cache entry that is not yet
    // filled.
    TStatementLines Lines;
    std::size_t Bytes = 0;
};

const TStatement &Statement(TOfxForm form, int count)
{
    // Keyed by form and count, each statement is generated on first request and kept for the whole
    // run. References into a std::map stay valid as more entries are added.
    static std::map<std::pair<TOfxForm, int>, TStatement> statements;
    TStatement &statement = statements[{ form, count }];
    if (statement.Bytes == 0) {
        const std::string text = OfxStatementGenerator::Generate(form, count);
        statement.Bytes = text.size();
        statement.Lines = TStatementLines(QByteArray(text.data(), qsizetype(text.size())));
    }
    return statement;
}

int ReadStatement(const TStatementLines &lines, std::vector<TParsedTransaction *> &received)
{
    // The range callback accepts everything, and every transaction handed over is appended to
    // received, as a receiver that keeps them.
    return ParseStatementLines(
        lines, QStringLiteral("statement.ofx"), [](int, int) { return true; },
        [&received](TParsedTransaction *t) { received.push_back(t); });
}

void FreeAccountsAfter(std::size_t kept)
{
    // The loop ends only because deleting an account removes it from the registry's list, and the
    // reference sees the list shrink.
    const std::list<TParsedAccount *> &accounts = AccountRegistry().Accounts();
    while (accounts.size() > kept)
        delete accounts.back();
}

void BM_ReadOfx(benchmark::State &state, TOfxForm form)
{
    const int count = int(state.range(0));
    const TStatement &statement = Statement(form, count);
    // Only accounts added after this count, the ones the reading created, are freed between
    // iterations.
    const std::size_t accountsBefore = AccountRegistry().Accounts().size();
    std::vector<TParsedTransaction *> received;
    received.reserve(std::size_t(count));
    for (auto _ : state) {
        received.clear();
        benchmark::DoNotOptimize(ReadStatement(statement.Lines, received));
        // Freeing the accounts is kept out of the timing.
        state.PauseTiming();
        FreeAccountsAfter(accountsBefore);
        state.ResumeTiming();
    }
    // Only the last iteration's count is checked. One short reading marks the whole run as failed.
    if (received.size() != std::size_t(count))
        state.SkipWithError("not every transaction was read");
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(statement.Bytes));
    // An iteration-invariant rate multiplies count by the iterations and divides by the time,
    // which gives transactions per second.
    state.counters["txn/s"] = benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate);
}

// Finds the line starting with field and parses the number after it. std::stol skips the leading
// spaces and stops before " kB". The result is -1 if no line matches.
long StatusKilobytes(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::char_traits<char>::length(field)));
    }
    return -1;
}

// Lets VmHWM measure the peak of the reading alone, not that of generating the statement.
bool ResetPeakResidentSize()
{
    // On Linux, writing 5 to clear_refs resets VmHWM to the current resident size.
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    clearRefs.close();
    return bool(clearRefs);
}

std::size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Peak resident memory while reading, and heap still held afterwards, per kept transaction.
void BM_OfxMemoryPerTransaction(benchmark::State &state, TOfxForm form)
{
    const int count = int(state.range(0));
    const TStatement &statement = Statement(form, count);
    const std::size_t accountsBefore = AccountRegistry().Accounts().size();
    std::vector<TParsedTransaction *> received;
    received.reserve(std::size_t(count));
    for (auto _ : state) {
        received.clear();
        // Returning freed heap to the system first keeps the resident figure from counting memory
        // that is no longer in use.
        malloc_trim(0);
        const long residentBefore = StatusKilobytes("VmRSS:");
        if (!ResetPeakResidentSize()) {
            state.SkipWithError("cannot reset the peak resident size");
            return;
        }
        const std::size_t heapBefore = HeapInUse();
        ReadStatement(statement.Lines, received);
        const long peak = StatusKilobytes("VmHWM:");
        const std::size_t heapAfter = HeapInUse();
        // For example, a peak of 250,000 kB against 50,000 kB before gives 200,000 × 1024 /
        // 100,000, about 2048 B per transaction.
        state.counters["peak_B/txn"] = double(peak - residentBefore) * 1024.0 / count;
        // received was reserved before the loop, so its growth is not counted as kept heap.
        state.counters["kept_B/txn"] = double(heapAfter - heapBefore) / count;
        state.counters["input_B/txn"] = double(statement.Bytes) / count;
        FreeAccountsAfter(accountsBefore);
    }
}

BENCHMARK_CAPTURE(BM_ReadOfx, sgml, TOfxForm::Sgml)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadOfx, xml, TOfxForm::Xml)->Arg(100000)->Unit(benchmark::kMillisecond);
// A single iteration, because each one reads the process-wide peak and heap counters.
BENCHMARK_CAPTURE(BM_OfxMemoryPerTransaction, sgml, TOfxForm::Sgml)->Arg(100000)->Iterations(1);
BENCHMARK_CAPTURE(BM_OfxMemoryPerTransaction, xml, TOfxForm::Xml)->Arg(100000)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
