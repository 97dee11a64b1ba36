#pragma once

#include "readers/TCsvProfile.h"

#include <QChar>
#include <QStringView>

// How the amounts of a column are written: the decimal mark and the grouping of thousands.
// Signs, parentheses and debit/credit marks are then read as the program's amount rules read
// them.
class TCsvAmountFormat
{
public:
    TCsvAmountFormat(QChar decimalMark, TCsvProfile::TGrouping grouping, QChar groupingMark);

    bool Read(QStringView text, double &value) const;
    QChar DecimalMark() const { return FDecimalMark; }

private:
    bool isGrouping(QChar c) const;
    // The common amount written plainly, read without the amount rules' rewriting.
    bool readPlain(QStringView text, double &value) const;

    QChar FDecimalMark;
    TCsvProfile::TGrouping FGrouping;
    QChar FGroupingMark;
};

// Finds the decimal mark of a column from every one of its values, so that a first row of
// "1.000" cannot decide that a thousand is one.
class TCsvDecimalMarkEvidence
{
public:
    void Add(QStringView value);
    // The mark most values prove; the regional decimal separator when none proves one.
    QChar Mark() const;

private:
    int FDot = 0;
    int FComma = 0;
};
