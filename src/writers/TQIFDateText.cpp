#include "writers/TQIFDateText.h"

#include "helpers/DayNumber.h"

#include <QVarLengthArray>

namespace {

// Years are 1..9999, months and days below 100: at most four digits.
void appendNumber(TQIFDateText::TChars &text, int number, int minimumDigits)
{
    char16_t digits[4];
    int count = 0;
    do {
        digits[count++] = char16_t(u'0' + number % 10);
        number /= 10;
    } while (number > 0 && count < 4);
    for (int i = count; i < minimumDigits; ++i)
        text.append(u'0');
    while (count > 0)
        text.append(QChar(digits[--count]));
}

char16_t upperAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') ? char16_t(u - (u'a' - u'A')) : u;
}

qsizetype runLength(QStringView pattern, qsizetype start)
{
    const char16_t letter = upperAsciiLetter(pattern[start]);
    qsizetype end = start + 1;
    while (end < pattern.size() && upperAsciiLetter(pattern[end]) == letter)
        ++end;
    return end - start;
}

} // namespace

QString TQIFDateText::Format(double dayNumber, QStringView quotedPattern)
{
    const TChars text = Chars(dayNumber, quotedPattern);
    return QString(text.constData(), text.size());
}

TQIFDateText::TChars TQIFDateText::Chars(double dayNumber, QStringView quotedPattern)
{
    const QDate date = DateFromDayNumber(dayNumber);
    if (!date.isValid())
        return {};
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    // Quotes go first, so that a quote inside a run of letters does not split it.
    QString unquoted;
    if (quotedPattern.contains(u'"')) {
        unquoted = quotedPattern.toString();
        unquoted.remove(u'"');
    }
    const QStringView pattern = unquoted.isNull() ? quotedPattern : QStringView(unquoted);

    TChars text;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        const char16_t letter = upperAsciiLetter(c);
        if (letter != u'Y' && letter != u'M' && letter != u'D') {
            text.append(c);
            ++i;
            continue;
        }
        const qsizetype run = runLength(pattern, i);
        i += run;
        switch (letter) {
        case u'Y':
            if (run <= 2)
                appendNumber(text, year % 100, 2);
            else
                appendNumber(text, year, 4);
            break;
        case u'M':
            appendNumber(text, month, run == 1 ? 1 : 2);
            break;
        default:
            appendNumber(text, day, run == 1 ? 1 : 2);
            break;
        }
    }
    return text;
}
