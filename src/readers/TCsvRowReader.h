#pragma once

#include "readers/TCsvAmountFormat.h"
#include "readers/TCsvColumnMap.h"
#include "readers/TCsvDateFormat.h"
#include "readers/TCsvProfile.h"

#include <QString>
#include <QStringList>

#include <optional>

// One data row's values as a transaction takes them.
struct TCsvRow
{
    double Date = 0;
    // The date text, kept when the date recogniser read it so that it can read it again.
    QString RawDate;
    double Amount = 0;
    QString Payee;
    QString Memo;
    QString Number;
    QString Category;
    QString Id;
    QString Currency;
    // The account's balance after the row, when the row states one.
    std::optional<double> Balance;
};

// Reads the values of data rows with the columns, the date pattern (or the date recogniser
// with the order the whole column proves) and the amount format a file was found to use.
class TCsvRowReader
{
public:
    // `dateOrder` is the recogniser's order to try first when the profile has no date pattern.
    TCsvRowReader(const TCsvProfile &profile, const TCsvColumnMap &columns, const TCsvAmountFormat &amounts,
        const QString &dateOrder);

    // Whether the filter keeps the row at all.
    bool Kept(const QStringList &fields) const;
    // False with the reason when the row cannot be read.
    bool Read(const QStringList &fields, TCsvRow &row, QString &reason) const;

private:
    bool readDate(const QString &text, TCsvRow &row, QString &reason) const;
    bool readAmount(const QStringList &fields, double &amount, QString &reason) const;
    bool readValue(const QString &text, double &value, QString &reason) const;
    std::optional<double> readBalance(const QStringList &fields) const;

    const TCsvProfile &FProfile;
    const TCsvColumnMap &FColumns;
    TCsvAmountFormat FAmounts;
    std::optional<TCsvDateFormat> FDateFormat;
    QString FDateOrder;
};
