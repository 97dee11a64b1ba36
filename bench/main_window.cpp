// The main window, built offscreen, over generated statements: how long a load into the grid
// takes beside the quiet conversion of the same file, how long the grid's bulk commands take,
// and the memory the grid and the raw view add.
//
//     bench_main_window [transactions...]     (default: 100000 1000000)
#include "ofx_statement_generator.h"

#include "window/TNoMainWindowDialogs.h"
#include "window/TPayeeMappingEditor.h"
#include "window/TfmMain.h"
#include "workspace/TConversionWorkspace.h"
#include "workspace/TParsedTransactionView.h"
#include "workspace/TQuietConversion.h"
#include "workspace/TRawText.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <malloc.h>

#include <cstdio>
#include <functional>

namespace {

using V = TParsedTransactionView;

// glibc's mallinfo2 gives the bytes in ordinary heap chunks plus those in mmapped blocks. The
// difference between two calls is the heap that the steps between them added.
qint64 heapInUse() { return qint64(mallinfo2().uordblks) + qint64(mallinfo2().hblkhd); }

double secondsOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

// The count is part of the file name, so each size gets its own statement in the shared folder.
QString writeStatement(const QTemporaryDir &folder, int transactions)
{
    const QString path = folder.filePath(QStringLiteral("statement-%1.ofx").arg(transactions));
    const std::string text = OfxStatementGenerator::Generate(TOfxForm::Sgml, transactions);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text.data(), qint64(text.size()));
    return path;
}

// The heap the transactions of a file take on their own, without rows or a raw view.
qint64 transactionsHeap(const QString &statement)
{
    const qint64 before = heapInUse();
    TConversionWorkspace workspace;
    workspace.LoadFile(statement);
    // Measured straight after loading, before RebuildRows, so the rows the grid needs are left out
    // of this figure.
    const qint64 used = heapInUse() - before;
    workspace.RebuildRows();
    workspace.Clear();
    return used;
}

void measure(const QTemporaryDir &folder, int transactions, TNoMainWindowDialogs &dialogs)
{
    const QString statement = writeStatement(folder, transactions);
    const qint64 fileSize = QFileInfo(statement).size();
    const QString output = folder.filePath(QStringLiteral("out.qif"));

    // The quiet conversion is timed first as the baseline for the window load. The no-op callback
    // drops whatever output it hands over.
    const double quiet = secondsOf([&] { TQuietConversion().Run({ statement, output }, [](const QByteArray &) {}); });
    const qint64 transactionsOnly = transactionsHeap(statement);

    const qint64 emptyBefore = heapInUse();
    qint64 emptyWindow = 0;
    {
        // This window is destroyed at the end of the block. Its heap, taken over a name other than
        // the statement, is subtracted later from the loaded window's heap.
        TfmMain empty({ QStringLiteral("none.ofx") }, dialogs);
        emptyWindow = heapInUse() - emptyBefore;
    }

    const qint64 before = heapInUse();
    std::unique_ptr<TfmMain> window;
    // Only the construction is timed, which loads the statement. Showing and the first event pass
    // come after the measurement.
    const double load = secondsOf([&] { window = std::make_unique<TfmMain>(QStringList { statement }, dialogs); });
    const qint64 windowHeap = heapInUse() - before;
    window->resize(1000, 700);
    window->show();
    // Lets show and layout finish, so that work does not fall into the first sort's timing.
    QCoreApplication::processEvents();

    QTableView *grid = window->findChild<QTableView *>(QStringLiteral("lvImport"));
    // Setting the header's sort indicator starts the re-sort. Processing events inside the timer
    // counts the sort and the repaint.
    const auto sortBy = [grid](int column, Qt::SortOrder order) {
        return secondsOf([&] {
            grid->horizontalHeader()->setSortIndicator(column, order);
            QCoreApplication::processEvents();
        });
    };
    const double sortName = sortBy(V::colName, Qt::AscendingOrder);
    const double sortAmount = sortBy(V::colAmount, Qt::AscendingOrder);
    // Date is sorted descending after an ascending sort by Amount, so this is a real reordering.
    const double sortDate = sortBy(V::colDate, Qt::DescendingOrder);
    auto *selectAll = window->findChild<QCheckBox *>(QStringLiteral("ckSelectAll"));
    const double selectAllTime = secondsOf([&] {
        selectAll->click();
        QCoreApplication::processEvents();
    });
    auto *changeSign = window->findChild<QPushButton *>(QStringLiteral("btChangeAmountSign"));
    const double changeSignTime = secondsOf([&] {
        changeSign->click();
        QCoreApplication::processEvents();
    });
    auto *mapping = window->findChild<TPayeeMappingEditor *>(QStringLiteral("PayeeMapping"));
    QStringList patterns;
    for (int i = 0; i < 20; ++i)
        patterns << QStringLiteral("*NOMATCH%1*=x").arg(i);
    // Nineteen patterns match nothing and only the last names a payee text. FocusLeft is the
    // signal sent when focus leaves the editor, timed together with the events that follow.
    patterns.last() = QStringLiteral("*MKT*=Market");
    const double mappingTime = secondsOf([&] {
        mapping->SetLines(patterns);
        Q_EMIT mapping->FocusLeft();
        QCoreApplication::processEvents();
    });

    // The raw view's size is taken from a separate TRawText built over the same file, because it
    // cannot be read apart inside the window.
    const qint64 rawHeld = TRawText::FromLines(TStatementLines::FromUtf8File(statement, 0)).HeldBytes();
    // For example, a 300 MB window minus 150 MB of transactions, 5 MB of empty window and 45 MB of
    // raw view leaves 100 MB, which is 100 B per row over a million rows.
    const qint64 gridBytes = windowHeap - transactionsOnly - emptyWindow - rawHeld;
    std::printf("%9d transactions, %6.1f MB file\n", transactions, double(fileSize) / 1e6);
    std::printf("  quiet conversion          %7.3f s\n", quiet);
    std::printf("  window load (grid, raw)   %7.3f s  (%.2fx the quiet conversion)\n", load, load / quiet);
    std::printf("  sort by Name              %7.3f s\n", sortName);
    std::printf("  sort by Amount            %7.3f s\n", sortAmount);
    std::printf("  sort by Date              %7.3f s\n", sortDate);
    std::printf("  Select All                %7.3f s\n", selectAllTime);
    std::printf("  Change + / -              %7.3f s\n", changeSignTime);
    std::printf("  mapping of 20 patterns    %7.3f s\n", mappingTime);
    std::printf("  grid memory per row       %7.1f B\n", double(gridBytes) / transactions);
    std::printf("  raw view memory           %7.1f MB (%.2fx the file)\n", double(rawHeld) / 1e6,
        double(rawHeld) / double(fileSize));
}

} // namespace

int main(int argc, char **argv)
{
    // Offscreen is used unless the caller already chose a platform, so the benchmark runs without
    // a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir folder;
    // Pointing the config home into the temporary folder keeps any settings the window writes
    // there, and they go when the folder does.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
    QApplication application(argc, argv);
    QList<int> counts;
    // Each argument after the program name is read as a transaction count.
    for (const QString &argument : QApplication::arguments().mid(1))
        counts << argument.toInt();
    if (counts.isEmpty())
        counts = { 100000, 1000000 };
    TNoMainWindowDialogs dialogs;
    // Every size reuses the same folder and dialogs, and each size writes over out.qif.
    for (const int count : counts)
        measure(folder, count, dialogs);
    return 0;
}
