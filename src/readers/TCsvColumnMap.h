#pragma once

#include "readers/TCsvProblem.h"
#include "readers/TCsvProfile.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// Which columns of one file give each role of a profile. Columns are named by their header
// text (trimmed, letter case ignored) or by number, "#1", "#2"... A role may list
// alternatives ("Empfänger|Auftraggeber/Empfänger", the first the file has is used), Payee and
// Memo may be templates ("{Booking text}: {Purpose}") and Amount may be "A - B" or "A + B".
class TCsvColumnMap
{
public:
    // `header` holds the header's fields, or is empty with `width` columns for a file without
    // one. False, with `problem` naming the profile's line, when a column the profile needs is
    // missing: the date, the amounts of its sign mode, or the filter's column.
    bool Resolve(const TCsvProfile &profile, const QStringList &header, qsizetype width, TCsvProblem &problem);

    bool Has(TCsvRole role) const { return !FSources[std::size_t(role)].empty(); }
    // The role's text in a row: the column's trimmed value, or the template filled in.
    QString Value(TCsvRole role, const QStringList &fields) const;
    // For "A - B" and "A + B": the second column's value and its sign (+1 or -1); the sign is 0
    // when Amount is one column.
    QString SecondAmount(const QStringList &fields, int &sign) const;
    // The filter's column, -1 without a filter.
    int KeepColumn() const { return FKeepColumn; }
    // The columns a role reads its values from (the placeholders of a template).
    std::vector<int> Columns(TCsvRole role) const;

private:
    // A template piece: a column, or a literal text when Column is -1.
    struct TPiece
    {
        int Column = -1;
        QString Literal;
    };

    int find(const QString &name) const;
    std::vector<TPiece> resolveRole(const QString &value, bool templateAllowed) const;

    QStringList FNames;
    std::array<std::vector<TPiece>, CsvRoleCount> FSources;
    int FSecondAmount = -1;
    int FSecondAmountSign = 0;
    int FKeepColumn = -1;
};
