// The raw view over a generated statement of a million transactions (SGML): building its text
// from the file and from memory, the memory it keeps beside the file's size, and painting one
// screen at the end of the text.
#include "ofx_statement_generator.h"

#include "readers/TStatementLines.h"
#include "window/TRawTextView.h"
#include "workspace/TRawText.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Transactions = 1'000'000;

struct TStatementFile
{
    QTemporaryDir Folder;
    QString Path;
    QByteArray Utf8;
};

const TStatementFile &Statement()
{
    static const TStatementFile statement = [] {
        TStatementFile made;
        const std::string text = OfxStatementGenerator::Generate(TOfxForm::Sgml, Transactions);
        made.Utf8 = QByteArray(text.data(), qsizetype(text.size()));
        made.Path = made.Folder.filePath(QStringLiteral("statement.ofx"));
        QFile file(made.Path);
        if (!file.open(QIODevice::WriteOnly) || file.write(made.Utf8) != made.Utf8.size())
            made.Path.clear();
        return made;
    }();
    return statement;
}

void reportSizes(benchmark::State &state, const TRawText &text)
{
    const double fileBytes = double(Statement().Utf8.size());
    state.counters["file_MB"] = fileBytes / 1e6;
    state.counters["held_MB"] = double(text.HeldBytes()) / 1e6;
    state.counters["held/file"] = double(text.HeldBytes()) / fileBytes;
    // The bytes are held in an array of their exact size: the rest is the line index.
    state.counters["index_KB"] = (double(text.HeldBytes()) - fileBytes) / 1e3;
    state.counters["lines"] = double(text.LineCount());
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(fileBytes));
}

// What the window does when a file has been read: the file is read again whole and indexed.
void BM_RawTextFromFile(benchmark::State &state)
{
    if (Statement().Path.isEmpty()) {
        state.SkipWithError("cannot write the statement file");
        return;
    }
    const TStatementLines lines = TStatementLines::FromUtf8File(Statement().Path, 0);
    TRawText text;
    for (auto _ : state) {
        text = TRawText();
        text = TRawText::FromLines(lines);
        benchmark::DoNotOptimize(text.LineCount());
    }
    reportSizes(state, text);
}

// The index alone: the bytes are shared with the statement's, not copied.
void BM_RawTextIndex(benchmark::State &state)
{
    TRawText text;
    for (auto _ : state) {
        text = TRawText(Statement().Utf8);
        benchmark::DoNotOptimize(text.LineCount());
    }
    reportSizes(state, text);
}

// One screen of 800 x 600 at the last lines, painted into a pixmap; state.range(0) = 1 also
// scrolls to the right end of the longest line.
void BM_PaintLastScreen(benchmark::State &state)
{
    TRawTextView view;
    view.resize(800, 600);
    view.SetText(TRawText(Statement().Utf8));
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    if (state.range(0) == 1)
        view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
    for (auto _ : state)
        benchmark::DoNotOptimize(view.grab());
    state.counters["rows"] = double(view.VisibleLines().size());
}

BENCHMARK(BM_RawTextFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawTextIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintLastScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Painted offscreen unless the run asks for another platform: the bench needs no display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
