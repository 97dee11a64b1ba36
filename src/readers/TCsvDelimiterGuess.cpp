#include "readers/TCsvDelimiterGuess.h"

#include "readers/TCsvSplitter.h"

#include <QHash>

namespace {

// Lines above the header (account, period) rarely outnumber the rows below it here.
constexpr int LinesLooked = 30;

int linesOfTheCommonWidth(QByteArrayView utf8, char delimiter)
{
    TCsvSplitter splitter(utf8, delimiter);
    TCsvSplitter::TRecord record;
    QHash<qsizetype, int> linesOfWidth;
    for (int i = 0; i < LinesLooked && splitter.Next(record); ++i)
        if (record.Fields.size() >= 2)
            ++linesOfWidth[record.Fields.size()];
    int most = 0;
    for (const int lines : std::as_const(linesOfWidth))
        most = qMax(most, lines);
    return most;
}

} // namespace

char GuessCsvDelimiter(QByteArrayView utf8)
{
    char best = ',';
    int bestLines = 0;
    for (const char delimiter : { ',', ';', '\t', '|' }) {
        const int lines = linesOfTheCommonWidth(utf8, delimiter);
        if (lines > bestLines) {
            best = delimiter;
            bestLines = lines;
        }
    }
    return best;
}
