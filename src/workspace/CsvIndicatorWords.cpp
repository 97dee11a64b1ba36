/*
 * Recognises the direction words of a CSV column. ColumnValues reads the distinct values of one
 * column, and Guess maps each to a known out/in pair, collecting both sides.
 */
#include "workspace/CsvIndicatorWords.h"

#include "readers/TCsvDocument.h"

#include <array>

namespace {

struct TWordPair
{
    QStringView Out;
    QStringView In;
};

// Dutch, English and German bank exports (S/H: Soll/Haben), and bare signs.
constexpr std::array KnownPairs {
    TWordPair { u"Af", u"Bij" },
    TWordPair { u"Debit", u"Credit" },
    TWordPair { u"Debet", u"Credit" },
    TWordPair { u"D", u"C" },
    TWordPair { u"DR", u"CR" },
    TWordPair { u"S", u"H" },
    TWordPair { u"-", u"+" },
};

const TWordPair *pairOf(const QString &value)
{
    for (const TWordPair &pair : KnownPairs)
        if (value.compare(pair.Out, Qt::CaseInsensitive) == 0 || value.compare(pair.In, Qt::CaseInsensitive) == 0)
            return &pair;
    return nullptr;
}

void addOnce(QStringList &words, QStringView word)
{
    if (!words.contains(word, Qt::CaseInsensitive))
        words << word.toString();
}

int columnIndex(const TCsvDocument &document, const QString &column)
{
    if (document.Header().isEmpty()) {
        bool isNumber = false;
        // Without a header, "#3" gives index 2; any other text, "#0" or "#x" gives −1.
        const int number = column.startsWith(u'#') ? column.mid(1).toInt(&isNumber) : 0;
        return isNumber ? number - 1 : -1;
    }
    for (qsizetype i = 0; i < document.Header().size(); ++i)
        if (document.Header().at(i).trimmed().compare(column.trimmed(), Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

} // namespace

std::optional<TCsvIndicatorWords> TCsvIndicatorWords::Guess(const QStringList &values)
{
    TCsvIndicatorWords words;
    for (const QString &value : values) {
        if (value.trimmed().isEmpty())
            continue;
        // Each known word adds its pair's both sides. For example, "Debet" and "Credit" give Out
        // ["Debet", "Debit"] and In ["Credit"], because "Credit" first matches the Debit pair.
        const TWordPair *pair = pairOf(value.trimmed());
        // A single unknown value drops the whole guess.
        if (pair == nullptr)
            return std::nullopt;
        addOnce(words.Out, pair->Out);
        addOnce(words.In, pair->In);
    }
    // Only blank values, or none, give no guess.
    if (words.Out.isEmpty())
        return std::nullopt;
    return words;
}

QStringList TCsvIndicatorWords::ColumnValues(
    const QByteArray &bytes, const TCsvProfile &profile, const QString &column, int rowsWanted)
{
    QStringList values;
    const TCsvDocument document(bytes, profile);
    const int index = columnIndex(document, column);
    if (index < 0 || !document.HeaderFound())
        return values;
    TCsvDocument::TRows rows = document.Rows();
    TCsvSplitter::TRecord record;
    // A rowsWanted of zero or less gives an empty list; rows with an empty value still count
    // toward the limit.
    for (int row = 0; row < rowsWanted && rows.Next(record); ++row) {
        // value() returns an empty string for a row shorter than the index, so short rows are
        // skipped.
        const QString value = record.Fields.value(index).trimmed();
        if (!value.isEmpty() && !values.contains(value, Qt::CaseInsensitive))
            values << value;
    }
    return values;
}
