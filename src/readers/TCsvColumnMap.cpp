/*
 * Maps a profile's column names onto one file's columns and reads role values from rows. Resolve
 * must run first. It fills FNames from the trimmed header, or from "#1".."#n" without one, and
 * turns each role into TPiece lists. It also handles the "A - B" amount form and the filter
 * column, then checks the roles the sign mode needs. Value, SecondAmount, KeepColumn and Columns
 * only read that state.
 */
#include "readers/TCsvColumnMap.h"

#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

QString fieldAt(const QStringList &fields, int column)
{
    // A column of -1 or beyond the row's end reads as empty, so short rows and unresolved pieces
    // give blanks.
    return column >= 0 && column < fields.size() ? fields.at(column).trimmed() : QString();
}

bool isTemplate(const QString &value) { return value.contains(u'{'); }

// "{A}: {B}" as literal texts and column names: names at the odd positions.
QStringList templateParts(const QString &value)
{
    // For "{A}: {B}" the parts are "", "A", ": ", "B", "". The count is always odd, with names at
    // odd positions.
    static const QRegularExpression placeholder(QStringLiteral("\\{([^{}]*)\\}"));
    QStringList parts;
    qsizetype at = 0;
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(value)) {
        parts << value.mid(at, match.capturedStart() - at) << match.captured(1).trimmed();
        at = match.capturedEnd();
    }
    parts << value.mid(at);
    return parts;
}

} // namespace

int TCsvColumnMap::find(const QString &name) const
{
    // An exact header name is tried first, so a header literally "#3" wins over the number rule.
    static const QRegularExpression number(QStringLiteral("^#(\\d+)$"));
    const QString wanted = name.trimmed();
    for (qsizetype i = 0; i < FNames.size(); ++i)
        if (FNames.at(i).compare(wanted, Qt::CaseInsensitive) == 0)
            return int(i);
    // "#3" also names the third column of a file with a header that has no such text.
    const QRegularExpressionMatch match = number.match(wanted);
    // "#3" gives 2. "#0" gives -1 and is refused, as is any number past the last column.
    const int column = match.hasMatch() ? match.captured(1).toInt() - 1 : -1;
    return column >= 0 && column < FNames.size() ? column : -1;
}

std::vector<TCsvColumnMap::TPiece> TCsvColumnMap::resolveRole(const QString &value, bool templateAllowed) const
{
    // No pieces means Has is false for the role.
    if (value.trimmed().isEmpty())
        return {};
    if (templateAllowed && isTemplate(value)) {
        const QStringList parts = templateParts(value);
        std::vector<TPiece> pieces;
        bool anyColumn = false;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i % 2 == 0) {
                pieces.push_back({ -1, parts.at(i) });
                continue;
            }
            const int column = find(parts.at(i));
            // An unknown placeholder stays as a piece with column -1 and reads empty. The template
            // counts only if at least one placeholder resolved.
            anyColumn = anyColumn || column >= 0;
            pieces.push_back({ column, QString() });
        }
        return anyColumn ? pieces : std::vector<TPiece>();
    }
    // Alternatives are tried left to right, and the first the file has wins.
    for (const QString &alternative : value.split(u'|')) {
        const int column = find(alternative);
        if (column >= 0)
            return { { column, QString() } };
    }
    return {};
}

bool TCsvColumnMap::Resolve(
    const TCsvProfile &profile, const QStringList &header, qsizetype width, TCsvProblem &problem)
{
    FNames = header;
    for (QString &name : FNames)
        name = name.trimmed();
    // Without a header the numbered names are the names, so "#n" matches by name as well.
    if (header.isEmpty())
        for (qsizetype i = 0; i < width; ++i)
            FNames << u'#' + QString::number(i + 1);

    for (std::size_t role = 0; role < CsvRoleCount; ++role) {
        const TCsvRole r = TCsvRole(role);
        // Only Payee and Memo may be templates; the other roles always split on '|'.
        FSources[role] = resolveRole(profile.Column(r), r == TCsvRole::Payee || r == TCsvRole::Memo);
    }
    FSecondAmount = -1;
    FSecondAmountSign = 0;
    // A lazy first name, a '-' or '+' with whitespace on both sides, then the rest. This is tried
    // only when Amount does not resolve as a plain name: "Debit - Credit" gives first "Debit",
    // sign -1, second "Credit".
    static const QRegularExpression sum(QStringLiteral("^(.+?)\\s+([-+])\\s+(.+)$"));
    if (!Has(TCsvRole::Amount)) {
        const QRegularExpressionMatch match = sum.match(profile.Column(TCsvRole::Amount));
        const int first = match.hasMatch() ? find(match.captured(1)) : -1;
        const int second = match.hasMatch() ? find(match.captured(3)) : -1;
        if (first >= 0 && second >= 0) {
            // Amount then reads the first column alone, and SecondAmount supplies the other.
            FSources[std::size_t(TCsvRole::Amount)] = { { first, QString() } };
            FSecondAmount = second;
            FSecondAmountSign = match.captured(2) == QLatin1StringView("-") ? -1 : 1;
        }
    }
    FKeepColumn = profile.KeepColumn.isEmpty() ? -1 : find(profile.KeepColumn);

    std::vector<TCsvRole> needed { TCsvRole::Date };
    switch (profile.SignMode) {
    case TCsvProfile::TSignMode::Signed:
        needed.push_back(TCsvRole::Amount);
        break;
    case TCsvProfile::TSignMode::InOut:
        needed.insert(needed.end(), { TCsvRole::In, TCsvRole::Out });
        break;
    case TCsvProfile::TSignMode::Indicator:
        needed.insert(needed.end(), { TCsvRole::Amount, TCsvRole::Indicator });
        break;
    }
    // The problem names only the profile's file name, without its folder; the line starts at 0.
    problem = TCsvProblem { QFileInfo(profile.FileName).fileName(), 0, QString() };
    for (const TCsvRole role : needed) {
        if (Has(role))
            continue;
        problem.Line = profile.ColumnLines[std::size_t(role)];
        // When the profile gives the role no column, the message names the role's key instead.
        const QString wanted = profile.Column(role).isEmpty() ? CsvRoleKey(role) : profile.Column(role);
        problem.Reason = TTranslatableTexts::Text(TextIds::CsvMissingColumn).arg(wanted, CsvRoleKey(role));
        return false;
    }
    if (!profile.KeepColumn.isEmpty() && FKeepColumn < 0) {
        problem.Line = profile.KeepLine;
        problem.Reason
            = TTranslatableTexts::Text(TextIds::CsvMissingColumn).arg(profile.KeepColumn, QStringLiteral("Keep"));
        return false;
    }
    return true;
}

QString TCsvColumnMap::Value(TCsvRole role, const QStringList &fields) const
{
    const std::vector<TPiece> &pieces = FSources[std::size_t(role)];
    // A role with no pieces skips both branches and gives an empty string.
    if (pieces.size() == 1)
        return fieldAt(fields, pieces.front().Column);
    // A template: literals at even positions, columns at odd ones. A literal joins only values
    // that are there: between two columns it needs both, at either end its one neighbour.
    std::vector<QString> values;
    for (std::size_t i = 1; i < pieces.size(); i += 2)
        values.push_back(fieldAt(fields, pieces[i].Column));
    QString text;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i % 2 == 1) {
            text += values[i / 2];
            continue;
        }
        // For "{A}: {B}" with A "Rent" and B empty, ": " is dropped because its right neighbour is
        // empty, and the result is "Rent".
        const bool before = i == 0 || !values[i / 2 - 1].isEmpty();
        const bool after = i + 1 >= pieces.size() || !values[i / 2].isEmpty();
        // Text around nothing at all (a template without neighbours at one end) is not written.
        const bool hasNeighbour = i > 0 || i + 1 < pieces.size();
        if (before && after && hasNeighbour)
            text += pieces[i].Literal;
    }
    return text.trimmed();
}

QString TCsvColumnMap::SecondAmount(const QStringList &fields, int &sign) const
{
    // With one amount column, FSecondAmount is -1, so this returns an empty string with sign 0.
    sign = FSecondAmountSign;
    return fieldAt(fields, FSecondAmount);
}

std::vector<int> TCsvColumnMap::Columns(TCsvRole role) const
{
    std::vector<int> columns;
    // Literal pieces and unresolved placeholders have column -1 and are left out.
    for (const TPiece &piece : FSources[std::size_t(role)])
        if (piece.Column >= 0)
            columns.push_back(piece.Column);
    return columns;
}
