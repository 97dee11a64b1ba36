/*
 * Turns a date pattern such as yyyy-MM-dd into a list of parts once, then formats day numbers by
 * writing each part's digits straight into a buffer. Runs of Y, M or D in either case become year,
 * month or day parts. Every other character except a quote is kept as a literal. Order and
 * NamesDayMonthAndYear read the same parts to tell which elements appear and in what order.
 */
#include "writers/TQIFDatePattern.h"

#include "helpers/DayNumber.h"

#include <QString>

#include <algorithm>

namespace {

char16_t upperAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    // Only ASCII letters are raised, so y and Y, m and M, d and D are treated alike.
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

QChar digit(int value) { return QChar(char16_t(u'0' + value)); }

// Years are 1..9999, months and days below 100.
QChar *writeTwoDigits(int number, QChar *out)
{
    *out++ = digit(number / 10);
    *out++ = digit(number % 10);
    return out;
}

QChar *writeFourDigits(int number, QChar *out)
{
    // Year 2024 writes "20" and then "24".
    return writeTwoDigits(number % 100, writeTwoDigits(number / 100, out));
}

QChar *writeUnpadded(int number, QChar *out)
{
    if (number < 10) {
        *out++ = digit(number);
        return out;
    }
    return writeTwoDigits(number, out);
}

} // namespace

TQIFDatePattern::TQIFDatePattern(QStringView quotedPattern)
{
    // Quotes go first, so that a quote inside a run of letters does not split it.
    QString unquoted;
    if (quotedPattern.contains(u'"')) {
        unquoted = quotedPattern.toString();
        unquoted.remove(u'"');
    }
    const QStringView pattern = unquoted.isNull() ? quotedPattern : QStringView(unquoted);

    for (qsizetype i = 0; i < pattern.size();) {
        const char16_t letter = upperAsciiLetter(pattern[i]);
        // Any other character, digits and spaces included, becomes a one-character literal part.
        if (letter != u'Y' && letter != u'M' && letter != u'D') {
            FParts.append({ TPartKind::Literal, pattern[i] });
            ++i;
            continue;
        }
        const qsizetype run = runLength(pattern, i);
        i += run;
        switch (letter) {
        case u'Y':
            // A run of one or two Y gives a two-digit year and a longer run four digits; a run of
            // two or more M or D is padded to two digits.
            FParts.append({ run <= 2 ? TPartKind::ShortYear : TPartKind::Year, {} });
            break;
        case u'M':
            FParts.append({ run == 1 ? TPartKind::Month : TPartKind::PaddedMonth, {} });
            break;
        default:
            FParts.append({ run == 1 ? TPartKind::Day : TPartKind::PaddedDay, {} });
            break;
        }
    }
}

TQIFDatePattern::TChars TQIFDatePattern::Format(double dayNumber) const
{
    const std::optional<TCivilDate> date = CivilDateFromDayNumber(dayNumber);
    // A day number with no civil date formats as empty text.
    if (!date)
        return {};
    const auto [year, month, day] = *date;

    constexpr qsizetype MaxPartLength = 4;
    // Four characters per part covers the longest part; the buffer is then cut to what was
    // written.
    TChars text(FParts.size() * MaxPartLength);
    QChar *out = text.data();
    for (const TPart &part : FParts) {
        switch (part.Kind) {
        case TPartKind::Literal:
            *out++ = part.Literal;
            break;
        case TPartKind::ShortYear:
            out = writeTwoDigits(year % 100, out);
            break;
        case TPartKind::Year:
            out = writeFourDigits(year, out);
            break;
        case TPartKind::Month:
            out = writeUnpadded(month, out);
            break;
        case TPartKind::PaddedMonth:
            out = writeTwoDigits(month, out);
            break;
        case TPartKind::Day:
            out = writeUnpadded(day, out);
            break;
        case TPartKind::PaddedDay:
            out = writeTwoDigits(day, out);
            break;
        }
    }
    text.resize(out - text.data());
    return text;
}

char16_t TQIFDatePattern::ElementOf(TPartKind kind)
{
    switch (kind) {
    case TPartKind::ShortYear:
    case TPartKind::Year:
        return u'y';
    case TPartKind::Month:
    case TPartKind::PaddedMonth:
        return u'm';
    case TPartKind::Day:
    case TPartKind::PaddedDay:
        return u'd';
    case TPartKind::Literal:
        break;
    }
    return 0;
}

QString TQIFDatePattern::Order() const
{
    QString order;
    for (const TPart &part : FParts) {
        // Literals map to 0 and are skipped.
        if (const char16_t element = ElementOf(part.Kind)) {
            if (!order.isEmpty())
                order += u'/';
            order += QChar(element);
        }
    }
    return order;
}

bool TQIFDatePattern::NamesDayMonthAndYear() const
{
    const QString order = Order();
    // Five characters means three elements and two slashes, so d/m/y passes, while y/m/y fails for
    // lacking d.
    return order.size() == 5 && order.contains(u'd') && order.contains(u'm') && order.contains(u'y');
}

bool TQIFDatePattern::HasShortYear() const
{
    // True when any year run was one or two letters long.
    return std::any_of(
        FParts.cbegin(), FParts.cend(), [](const TPart &part) { return part.Kind == TPartKind::ShortYear; });
}
