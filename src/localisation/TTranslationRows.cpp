/*
 * Turns the lines of a language file into editable rows, pairs each key with the base language's
 * text, takes edits, and writes the rows back out. Load fills FRows, SetValue changes one row's
 * value in place, and FileContents and Save write every row in its original order.
 */
#include "localisation/TTranslationRows.h"

#include "helpers/SafeFileWriter.h"

#include <QHash>

namespace {

// Splits at the first "=", so "10003=A=B" gives the key "10003" and the value "A=B". A line
// without "=" becomes a fixed row whose Original is the whole line.
std::vector<TTranslationRow> RowsOf(const QStringList &lines)
{
    std::vector<TTranslationRow> rows;
    rows.reserve(std::size_t(lines.size()));
    for (const QString &line : lines) {
        const qsizetype separator = line.indexOf(u'=');
        if (separator < 0)
            rows.push_back({ line, {}, line, true });
        else
            rows.push_back({ line.left(separator), line.mid(separator + 1), {}, false });
    }
    return rows;
}

// Each key's first value among the lines, whatever its section.
QHash<QString, QString> FirstValues(const QStringList &lines)
{
    QHash<QString, QString> values;
    for (const TTranslationRow &row : RowsOf(lines)) {
        if (!row.Fixed && !values.contains(row.Name))
            values.insert(row.Name, row.Value);
    }
    return values;
}

} // namespace

void TTranslationRows::Load(const std::optional<QStringList> &target, const std::optional<QStringList> &base)
{
    if (target)
        FRows = RowsOf(*target);
    // An empty target list counts as no texts, so the base replaces the target's rows.
    if ((!target || target->isEmpty()) && base)
        FRows = RowsOf(*base);

    const QHash<QString, QString> baseValues = FirstValues(base.value_or(QStringList()));
    for (TTranslationRow &row : FRows) {
        if (row.Fixed)
            continue;
        const QString baseValue = baseValues.value(row.Name);
        // An empty base value, as from "10003=", falls back to the row's own value.
        row.Original = baseValue.isEmpty() ? row.Value : baseValue;
    }
}

bool TTranslationRows::SetValue(std::size_t row, const QString &value)
{
    // A line break would end the line in the file and leave the rest of the text without a key.
    QString oneLine = value;
    oneLine.replace(u'\r', u' ').replace(u'\n', u' ');
    // The comparison uses the flattened text, so "a\nb" against a stored "a b" returns false.
    if (row >= FRows.size() || FRows[row].Fixed || FRows[row].Value == oneLine)
        return false;
    FRows[row].Value = oneLine;
    return true;
}

QByteArray TTranslationRows::FileContents() const
{
    QByteArray contents("\xEF\xBB\xBF");
    for (const TTranslationRow &row : FRows) {
        contents += row.Name.toUtf8();
        // Fixed rows get no "=", so headers and empty lines come back unchanged.
        if (!row.Fixed)
            contents += '=' + row.Value.toUtf8();
        contents += "\r\n";
    }
    return contents;
}

bool TTranslationRows::Save(const QString &path) const { return SaveFileSafely(path, FileContents()); }
