#pragma once

#include <QString>
#include <QStringList>

// One date read without changing what the recogniser remembers.
struct TDateReading
{
    double Date = 0;
    // The format that read the text: the one asked for, or another when that one could not;
    // empty when the text is not a date.
    QString Order;
    // The format the date proves, or empty.
    QString Proven;
};

// Turns the many ways banks write dates into day numbers, and remembers for the whole run which
// order of day, month and year is expected (the preferred format) and which order the data has
// proven to use (the confirmed format), so that a file whose first dates are ambiguous can be
// converted again once a later date settles the question.
//
// Date formats name the order of the parts by their first letters: "m/d/y", "d/m/y", "y/m/d".
class TDateHelper
{
public:
    TDateHelper() = delete;

    // Start-up state: the current year from Today(), the preferred order from the regional short
    // date format, and the separators and month names from the regional settings. Runs by itself
    // on first use; run it again after replacing the regional settings or the clock.
    static void Initialize();

    // True when `s` was recognised; `aDate` is then that day at 13:00, or 0 for 29 February of a
    // year that has none. False leaves `aDate` 0. An empty `aDateFormat` stands for the preferred
    // format, a `yearToUse` of 0 for DefaultYearToUse(). A date that proves its order (day above
    // 12, and a four-digit year or no other order that reads it) records that order as the
    // confirmed format.
    static bool ConvertDate(const QString &s, double &aDate, const QString &aDateFormat, int yearToUse);
    // The same, with the preferred format.
    static bool ConvertDate(const QString &s, double &aDate, int yearToUse);
    // ConvertDate with DefaultYearToUse() that changes nothing: the format the date proves is
    // returned instead of becoming the confirmed one.
    static TDateReading ReadDate(const QString &s, const QString &aDateFormat);

    // The month 1..12 that the start of a month name (English, a few other languages, or the
    // regional settings' names) gives, 0 for none.
    static int LocateMonth(const QString &s);
    // Replaces month names of other languages by English ones.
    static QString MonthToEnglish(const QString &s);

    static const QStringList &GetDefaultDateFormats();
    static const QStringList &GetDateSeparators();
    // The position of the format whose first letter is the first letter of `aShortDateFormat`
    // (any case); empty stands for the preferred format; -1 for none.
    static int GetDateFormatIndex(const QString &aShortDateFormat);
    // Entry `index` of the date formats (or of `list`); a negative index counts as 0, an index
    // past the end gives an empty text.
    static QString GetDateFormatByIndex(int index);
    static QString GetDateFormatByIndex(int index, const QStringList &list);
    static QString GetCurrentDateFormat();

    // Selects the format with the same first letter as `s` ("m/d/y" when none has) as both the
    // preferred and the confirmed format.
    static void SetPreferredDateFormat(const QString &s);
    static void SetConfirmedDateFormat(const QString &s);
    // True when the data has proven another order than the preferred one.
    static bool RescanNeeded();
    static void SetConfirmedAsPreferredDateFormat();
    static void InitCurrentYear();

    static int CurrentYear();
    static int DefaultYearToUse();
    static void SetDefaultYearToUse(int year);
    static QString PreferredDateFormat();
    static QString ConfirmedDateFormat();
};

// Keeps the preferred and confirmed formats as they were for its lifetime: dates read from a
// text that is not the user's statement (a written file read back) must not change how the
// user's statements are read.
class TKeptDateOrder
{
public:
    TKeptDateOrder();
    ~TKeptDateOrder();
    TKeptDateOrder(const TKeptDateOrder &) = delete;
    TKeptDateOrder &operator=(const TKeptDateOrder &) = delete;

private:
    QString FPreferred;
    QString FConfirmed;
};
