// Assembling and encoding a large QIF file, as a save of a big statement does.
#include "helpers/DayNumber.h"
#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"
#include "writers/TQIFFileAssembler.h"
#include "writers/TQIFTargets.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int TransactionCount = 100000;

// A checking, a card and a brokerage account, records interleaved in runs of ten; one payee in
// sixteen carries a non-ASCII letter, a few records are split.
class TLargeStatement
{
public:
    TLargeStatement()
    {
        for (const char *type : { "CHECKING", "CREDITCARD", "INVESTMENT" }) {
            auto account = std::make_unique<TParsedAccount>();
            account->SetAccountName(QString::fromLatin1(type).toLower());
            account->SetAccountRawType(QString::fromLatin1(type));
            FAccounts.push_back(std::move(account));
        }
        const double firstDay = DayNumberFromDate(QDate(2018, 1, 1));
        FTransactions.reserve(TransactionCount);
        for (int i = 0; i < TransactionCount; ++i) {
            TParsedAccount *account = FAccounts[size_t((i / 10) % 3)].get();
            auto *T = new TParsedTransaction(account);
            T->SetDate(firstDay + i % 1500);
            T->SetAmount((i % 2 ? 1 : -1) * (i % 10000) / 100.0);
            T->SetCheckNum(QString::number(1000 + i));
            T->SetPayee(
                i % 16 == 0 ? QStringLiteral(u"Café Müller %1").arg(i) : QStringLiteral("Grocery Store %1").arg(i));
            T->SetMemo(QStringLiteral("Card purchase 4411"));
            T->SetRawCategory(QStringLiteral("Food:Groceries"));
            T->SetCleared(QStringLiteral("R"));
            if (account->AccountRawType() == QLatin1StringView("INVESTMENT")) {
                T->SetSecurityName(QStringLiteral("Fund %1").arg(i % 50));
                T->SetTicker(QStringLiteral("F%1").arg(i % 50));
                T->SetInvestmentAction(QStringLiteral("BUYMF"));
                T->SetQuantity(3 + i % 7);
            }
            if (i % 100 == 0)
                addSplits(*T);
            FTransactions.push_back(T);
        }
    }

    const std::vector<TParsedTransaction *> &Transactions() const { return FTransactions; }

private:
    static void addSplits(TParsedTransaction &parent)
    {
        for (const double amount : { -12.5, -7.25 }) {
            auto *part = new TParsedTransaction(parent.Account());
            part->SetSplitPart(true);
            part->SetSplitAmount(amount);
            part->SetRawCategory(QStringLiteral("Household"));
            parent.SetSplitParent(true);
            parent.Split().push_back(part);
        }
    }

    std::vector<std::unique_ptr<TParsedAccount>> FAccounts;
    std::vector<TParsedTransaction *> FTransactions;
};

const TLargeStatement &statement()
{
    static const TLargeStatement instance;
    return instance;
}

void assembleAndEncode(benchmark::State &state, std::uint8_t target, const char *encoding)
{
    const auto &transactions = statement().Transactions();
    TQIFOutputOptions options;
    options.Target = target;
    options.Encoding = QString::fromLatin1(encoding);
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray file = TQIFFileAssembler::AssembleQIFFile(transactions, options);
        bytes = file.size();
        benchmark::DoNotOptimize(file.constData());
    }
    state.SetItemsProcessed(state.iterations() * qint64(transactions.size()));
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_Quicken2017Western(benchmark::State &state) { assembleAndEncode(state, TQIFTargets::Quicken2017PC, "Western"); }

void BM_NetSuiteWestern(benchmark::State &state) { assembleAndEncode(state, TQIFTargets::NetSuite, "Western"); }

void BM_Quicken2017Japanese(benchmark::State &state)
{
    assembleAndEncode(state, TQIFTargets::Quicken2017PC, "Japanese");
}

void BM_YnabUtf8(benchmark::State &state) { assembleAndEncode(state, TQIFTargets::YNAB, "Western"); }

} // namespace

BENCHMARK(BM_Quicken2017Western)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetSuiteWestern)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Quicken2017Japanese)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YnabUtf8)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
