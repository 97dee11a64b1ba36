// What the memory of converted transactions costs a quiet conversion of 100,000 transactions:
// loading the statement and saving it, without a memory, with one that records the save, and
// with --new-only against a memory of a million transactions. The memory may cost at most
// 0.3 times the conversion.
#include "ofx_statement_generator.h"

#include "memory/TConversionMemory.h"
#include "model/TParsedTransaction.h"
#include "workspace/TConversionWorkspace.h"
#include "workspace/TMemoryKeys.h"
#include "workspace/TOutputSettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int StatementTransactions = 100000;
constexpr int RememberedTransactions = 1000000;

enum class TMemoryUse
{
    None,
    Record,
    NewOnly
};

class TBenchFiles
{
public:
    TBenchFiles()
    {
        QFile statement(Statement());
        const std::string text = OfxStatementGenerator::Generate(TOfxForm::Sgml, StatementTransactions);
        if (statement.open(QIODevice::WriteOnly))
            statement.write(text.data(), qint64(text.size()));
    }
    QString Statement() const { return FFolder.filePath(QStringLiteral("statement.ofx")); }
    QString Output() const { return FFolder.filePath(QStringLiteral("out.qif")); }
    QString Memory(const char *name) const { return FFolder.filePath(QString::fromLatin1(name)); }

private:
    QTemporaryDir FFolder;
};

const TBenchFiles &files()
{
    static const TBenchFiles benchFiles;
    return benchFiles;
}

// A memory of a million other transactions of the statement's own account, on the days the
// statement covers, and the statement's own written once.
void fillMemory(const QString &path)
{
    TConversionWorkspace workspace;
    workspace.UseMemory(path);
    workspace.OpenStatementFile(files().Statement());
    const QString account = TMemoryKeys(workspace.Transactions()).Accounts().front();
    const auto [first, last] = std::minmax_element(workspace.Transactions().cbegin(), workspace.Transactions().cend(),
        [](const TParsedTransaction *a, const TParsedTransaction *b) { return a->Date() < b->Date(); });
    const int days = std::max(1, int((*last)->Date() - (*first)->Date()));
    std::vector<TConversionMemory::TKey> keys;
    keys.reserve(RememberedTransactions);
    for (int i = 0; i < RememberedTransactions; ++i)
        keys.push_back(TConversionMemory::KeyOf((*first)->Date() + i % days, u"older", QString::number(i)));
    TConversionMemory memory(path);
    memory.Record(
        QStringLiteral("older.qif"), QDateTime::currentDateTime(), { { { account, QStringLiteral("Older") }, keys } });
    workspace.SaveQIFFile(files().Output(), TOutputSettings());
}

void BM_QuietConversion(benchmark::State &state, TMemoryUse use)
{
    const QString memoryFile = files().Memory(use == TMemoryUse::NewOnly ? "million.sqlite" : "record.sqlite");
    if (use == TMemoryUse::NewOnly && !QFile::exists(memoryFile))
        fillMemory(memoryFile);
    const TOutputSettings settings;
    for (auto _ : state) {
        TConversionWorkspace workspace;
        if (use != TMemoryUse::None)
            workspace.UseMemory(memoryFile);
        workspace.OpenStatementFile(files().Statement());
        if (use == TMemoryUse::NewOnly)
            workspace.SetConvertedBeforeTicked(false);
        benchmark::DoNotOptimize(workspace.SaveQIFFile(files().Output(), settings));
    }
    state.SetItemsProcessed(state.iterations() * StatementTransactions);
}

} // namespace

BENCHMARK_CAPTURE(BM_QuietConversion, WithoutMemory, TMemoryUse::None)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK_CAPTURE(BM_QuietConversion, Recorded, TMemoryUse::Record)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK_CAPTURE(BM_QuietConversion, NewOnlyAmongAMillion, TMemoryUse::NewOnly)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

BENCHMARK_MAIN();
