// Taking a 1,000,000-row CSV text apart into fields: the program's own RFC 4180 splitter
// beside libcsv, the small C parser Debian packages, on the same bytes (quoted fields with
// delimiters, doubled quotes and line breaks among them). Both hand every field over as a
// QString, as the reader needs them.
#include "readers/TCsvSplitter.h"

#include <benchmark/benchmark.h>
#include <csv.h>

#include <QString>
#include <QStringList>

#include <string>

namespace {

const QByteArray &Text()
{
    static const QByteArray text = [] {
        std::string csv = "Date,Description,Withdrawals,Deposits,Balance\r\n";
        for (int i = 0; i < 1000000; ++i) {
            csv += "01/" + std::to_string(i % 28 + 10) + "/2024,";
            csv += i % 10 == 0 ? "\"SHOP, \"\"THE\"\" ONE\nSECOND LINE\","
                               : "PAYEE NUMBER " + std::to_string(i % 997) + ',';
            csv += i % 3 ? "12.50,," : ",\"1,250.00\",";
            csv += "\"" + std::to_string(i % 9000) + ".25\"\r\n";
        }
        return QByteArray(csv.data(), qsizetype(csv.size()));
    }();
    return text;
}

void BM_OwnSplitter(benchmark::State &state)
{
    for (auto _ : state) {
        TCsvSplitter splitter(Text(), ',');
        TCsvSplitter::TRecord record;
        qsizetype fields = 0;
        while (splitter.Next(record))
            fields += record.Fields.size();
        benchmark::DoNotOptimize(fields);
    }
}

struct TLibcsvRecords
{
    QStringList Fields;
    qsizetype Count = 0;
};

void BM_Libcsv(benchmark::State &state)
{
    for (auto _ : state) {
        csv_parser parser;
        csv_init(&parser, CSV_APPEND_NULL);
        TLibcsvRecords records;
        csv_parse(
            &parser, Text().constData(), size_t(Text().size()),
            [](void *field, size_t size, void *data) {
                static_cast<TLibcsvRecords *>(data)->Fields
                    << QString::fromUtf8(static_cast<const char *>(field), qsizetype(size));
            },
            [](int, void *data) {
                auto *records = static_cast<TLibcsvRecords *>(data);
                records->Count += records->Fields.size();
                records->Fields.clear();
            },
            &records);
        csv_fini(&parser, nullptr, nullptr, &records);
        csv_free(&parser);
        benchmark::DoNotOptimize(records.Count);
    }
}

} // namespace

BENCHMARK(BM_OwnSplitter)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Libcsv)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
