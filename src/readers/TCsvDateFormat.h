#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// A fixed date pattern of a CSV profile: dd, d, MM, M, MMM (a month name as the date
// recogniser knows them), yyyy, yy (the century as the date recogniser gives it), HH, mm, ss
// (a time of day, read and dropped) and literal separators. "d" and "M" take one or two digits.
class TCsvDateFormat
{
public:
    explicit TCsvDateFormat(const QString &pattern);

    // True when the whole text is a valid date of the pattern; `date` is then that day at
    // 13:00, as the program gives every date it reads.
    bool Read(QStringView text, double &date) const;

private:
    enum class TPart
    {
        Day,
        Month,
        MonthName,
        Year4,
        Year2,
        Time,
        Literal
    };
    struct TToken
    {
        TPart Part;
        // Digits wanted: exactly this many, or 1 to 2 when 0.
        int Digits = 0;
        QChar Literal;
    };

    std::vector<TToken> FTokens;
};
