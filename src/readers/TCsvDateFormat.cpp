/*
 * Compiles a date pattern into tokens once, then matches texts against it. The constructor scans
 * the pattern left to right: at each position it takes the first word of the table that matches,
 * and any other character becomes a literal. Read walks the tokens over the trimmed text,
 * collecting day, month and year and reading time parts without keeping them. It succeeds only
 * when the whole text is consumed and the parts form a valid QDate.
 */
#include "readers/TCsvDateFormat.h"

#include "helpers/DayNumber.h"
#include "helpers/TDateHelper.h"

#include <QDate>

namespace {

// The recogniser's two-digit-year window.
int fullYear(int written) { return written < 50 ? 2000 + written : 1900 + written; }

// Reads `count` digits (1 to 2 when count is 0) at `at`; -1 when there are none.
int readDigits(QStringView text, qsizetype &at, int count)
{
    const int most = count == 0 ? 2 : count;
    int value = 0;
    int read = 0;
    // isDigit also accepts non-ASCII digits, so the code-point test keeps the arithmetic below to
    // '0'..'9'.
    while (read < most && at < text.size() && text[at].isDigit() && text[at].unicode() < 128) {
        value = value * 10 + (text[at].unicode() - '0');
        ++at;
        ++read;
    }
    // With count 2, "7" fails; with count 0, "7" and "07" both give 7.
    return (count == 0 ? read >= 1 : read == count) ? value : -1;
}

} // namespace

TCsvDateFormat::TCsvDateFormat(const QString &pattern)
{
    struct TWord
    {
        const char *Text;
        TToken Token;
    };
    // Longest first, so that "MMM" is not read as "MM" and "M".
    static const TWord words[] = {
        { "yyyy", { TPart::Year4, 4, {} } },
        { "MMM", { TPart::MonthName, 0, {} } },
        { "yy", { TPart::Year2, 2, {} } },
        { "dd", { TPart::Day, 2, {} } },
        { "MM", { TPart::Month, 2, {} } },
        { "HH", { TPart::Time, 2, {} } },
        { "mm", { TPart::Time, 2, {} } },
        { "ss", { TPart::Time, 2, {} } },
        { "d", { TPart::Day, 0, {} } },
        { "M", { TPart::Month, 0, {} } },
    };
    qsizetype at = 0;
    while (at < pattern.size()) {
        bool matched = false;
        for (const TWord &word : words) {
            const QLatin1StringView text(word.Text);
            // Words come from a fixed table, so "yyyy" is taken before "yy" could match its first
            // two letters.
            if (QStringView(pattern).sliced(at).startsWith(text)) {
                FTokens.push_back(word.Token);
                at += text.size();
                matched = true;
                break;
            }
        }
        if (!matched)
            FTokens.push_back({ TPart::Literal, 0, pattern[at++] });
    }
}

bool TCsvDateFormat::Read(QStringView text, double &date) const
{
    date = NoDate;
    text = text.trimmed();
    int day = -1;
    int month = -1;
    int year = -1;
    qsizetype at = 0;
    for (const TToken &token : FTokens) {
        switch (token.Part) {
        case TPart::Literal:
            if (at >= text.size() || text[at] != token.Literal)
                return false;
            ++at;
            break;
        case TPart::MonthName: {
            const qsizetype start = at;
            // A month name takes every letter that follows; LocateMonth gives 0 for an unknown
            // name.
            while (at < text.size() && text[at].isLetter())
                ++at;
            month = TDateHelper::LocateMonth(text.sliced(start, at - start).toString());
            if (month == 0)
                return false;
            break;
        }
        case TPart::Day:
            // A -1 here does not stop parsing; the check after the loop rejects it.
            day = readDigits(text, at, token.Digits);
            break;
        case TPart::Month:
            month = readDigits(text, at, token.Digits);
            break;
        case TPart::Year4:
            year = readDigits(text, at, 4);
            break;
        case TPart::Year2: {
            const int written = readDigits(text, at, 2);
            year = written < 0 ? -1 : fullYear(written);
            break;
        }
        case TPart::Time:
            // Time digits must be present but are discarded.
            if (readDigits(text, at, token.Digits) < 0)
                return false;
            break;
        }
    }
    const QDate read(year, month, day);
    // Text left over rejects the date, and QDate refuses impossible days: "31.02.2023" under
    // "dd.MM.yyyy" fails.
    if (at != text.size() || day < 0 || month < 0 || year < 0 || !read.isValid())
        return false;
    // Adds 13 hours to the day number, as a fraction of a day.
    date = DayNumberFromDate(read) + 13.0 / 24.0;
    return true;
}
