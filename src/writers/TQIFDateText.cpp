#include "writers/TQIFDateText.h"

#include "helpers/DayNumber.h"

namespace {

// Years are 1..9999, months and days below 100: at most four digits.
void appendNumber(QString &text, int number, int minimumDigits)
{
    char16_t digits[4];
    int count = 0;
    do {
        digits[count++] = char16_t(u'0' + number % 10);
        number /= 10;
    } while (number > 0 && count < 4);
    for (int i = count; i < minimumDigits; ++i)
        text += u'0';
    while (count > 0)
        text += QChar(digits[--count]);
}

qsizetype runLength(QStringView pattern, qsizetype start)
{
    const QChar letter = pattern[start].toUpper();
    qsizetype end = start + 1;
    while (end < pattern.size() && pattern[end].toUpper() == letter)
        ++end;
    return end - start;
}

} // namespace

QString TQIFDateText::Format(double dayNumber, QStringView quotedPattern)
{
    const QDate date = DateFromDayNumber(dayNumber);
    if (!date.isValid())
        return {};
    // Quotes go first, so that a quote inside a run of letters does not split it.
    QString pattern = quotedPattern.toString();
    pattern.remove(u'"');

    QString text;
    text.reserve(pattern.size() + 2);
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        const char16_t letter = c.toUpper().unicode();
        if (letter != u'Y' && letter != u'M' && letter != u'D') {
            text += c;
            ++i;
            continue;
        }
        const qsizetype run = runLength(pattern, i);
        i += run;
        switch (letter) {
        case u'Y':
            if (run <= 2)
                appendNumber(text, date.year() % 100, 2);
            else
                appendNumber(text, date.year(), 4);
            break;
        case u'M':
            appendNumber(text, date.month(), run == 1 ? 1 : 2);
            break;
        default:
            appendNumber(text, date.day(), run == 1 ? 1 : 2);
            break;
        }
    }
    return text;
}
