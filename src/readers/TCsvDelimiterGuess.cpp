#include "readers/TCsvDelimiterGuess.h"

#include "readers/TCsvSplitter.h"

#include <QHash>

namespace {

// Lines above the header (account, period) rarely outnumber the rows below it here.
constexpr int LinesLooked = 30;

// The fields of the lines that share a width: a delimiter that also stands inside values
// ("1.000,00") splits a few lines in two, the right one splits many lines into many fields.
int fieldsOfTheCommonWidth(QByteArrayView utf8, char delimiter)
{
    TCsvSplitter splitter(utf8, delimiter);
    TCsvSplitter::TRecord record;
    QHash<qsizetype, int> linesOfWidth;
    for (int i = 0; i < LinesLooked && splitter.Next(record); ++i)
        if (record.Fields.size() >= 2)
            ++linesOfWidth[record.Fields.size()];
    int most = 0;
    for (auto width = linesOfWidth.cbegin(); width != linesOfWidth.cend(); ++width)
        most = qMax(most, width.value() * int(width.key() - 1));
    return most;
}

} // namespace

char GuessCsvDelimiter(QByteArrayView utf8)
{
    char best = ',';
    int bestFields = 0;
    for (const char delimiter : { ',', ';', '\t', '|' }) {
        const int fields = fieldsOfTheCommonWidth(utf8, delimiter);
        if (fields > bestFields) {
            best = delimiter;
            bestFields = fields;
        }
    }
    return best;
}
