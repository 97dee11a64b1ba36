#include "helpers/TDateHelper.h"

#include "helpers/AsciiText.h"
#include "helpers/Clock.h"
#include "helpers/DayNumber.h"
#include "helpers/FormatSettings.h"
#include "helpers/TMatchHelper.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

namespace {

// Which characters a text holds, folded so that it also answers for case-insensitive searches:
// ASCII characters with letters as upper case, and one mark for everything beyond ASCII.
class TCharSummary
{
public:
    TCharSummary() = default;
    explicit TCharSummary(QStringView text)
    {
        for (const QChar c : text)
            add(c);
    }

    // False only when `pattern` cannot occur in the text, in any letter case.
    bool mayHold(const TCharSummary &pattern) const
    {
        return (pattern.FLow & ~FLow) == 0 && (pattern.FHigh & ~FHigh) == 0 && (!pattern.FNonAscii || FNonAscii);
    }
    bool holdsLetters() const { return FNonAscii || (FHigh & AsciiUpperLetters) != 0; }

private:
    // Bits 65..90 of the ASCII set, 'A' to 'Z'.
    static constexpr quint64 AsciiUpperLetters = 0x07FFFFFEull;

    void add(QChar c)
    {
        const char16_t u = c.unicode();
        if (u >= 128) {
            FNonAscii = true;
            // A few non-ASCII characters (the Kelvin sign, the long s) fold onto ASCII letters
            // in case-insensitive searches.
            const char16_t folded = c.toCaseFolded().unicode();
            if (folded < 128)
                addAscii(folded);
            return;
        }
        addAscii(u);
    }

    void addAscii(char16_t u)
    {
        if (u >= u'a' && u <= u'z')
            u = char16_t(u - 0x20);
        if (u < 64)
            FLow |= quint64(1) << u;
        else
            FHigh |= quint64(1) << (u - 64);
    }

    quint64 FLow = 0;
    quint64 FHigh = 0;
    bool FNonAscii = false;
};

// The working text of one conversion. A plain numeric date holds none of the letters and little
// of the punctuation that the many edits look for, so the text keeps a summary of the characters
// it holds and skips every search that cannot succeed; this keeps conversion fast enough for
// files with hundreds of thousands of dates.
class TDateText
{
public:
    explicit TDateText(QString text)
        : FText(std::move(text))
        , FSummary(FText)
    {
    }

    const QString &text() const { return FText; }
    // No month or weekday name can be in a text without letters.
    bool holdsNoLetters() const { return !FSummary.holdsLetters(); }

    qsizetype indexOf(QChar c) const { return mayHold(QStringView(&c, 1)) ? FText.indexOf(c) : -1; }
    bool contains(QChar c) const { return indexOf(c) >= 0; }
    qsizetype indexOf(QStringView pattern, Qt::CaseSensitivity cs = Qt::CaseSensitive) const
    {
        return indexOf(pattern, TCharSummary(pattern), cs);
    }
    qsizetype indexOf(QStringView pattern, const TCharSummary &patternSummary, Qt::CaseSensitivity cs) const
    {
        return FSummary.mayHold(patternSummary) ? FText.indexOf(pattern, 0, cs) : -1;
    }

    void replaceFirst(QStringView from, QStringView to, Qt::CaseSensitivity cs = Qt::CaseSensitive)
    {
        replaceFirst(from, TCharSummary(from), to, cs);
    }
    void replaceFirst(QStringView from, const TCharSummary &fromSummary, QStringView to, Qt::CaseSensitivity cs)
    {
        const qsizetype at = indexOf(from, fromSummary, cs);
        if (at < 0)
            return;
        replaceAt(at, from.size(), to);
        FSummary = TCharSummary(FText);
    }

    void replaceAll(QStringView from, QStringView to)
    {
        qsizetype at = indexOf(from);
        if (at < 0)
            return;
        while (at >= 0) {
            replaceAt(at, from.size(), to);
            at = FText.indexOf(from, at + to.size());
        }
        FSummary = TCharSummary(FText);
    }

    void removeFirst(QStringView pattern, Qt::CaseSensitivity cs = Qt::CaseSensitive) { replaceFirst(pattern, {}, cs); }
    void removeAll(QStringView pattern) { replaceAll(pattern, {}); }

    void truncate(qsizetype length)
    {
        FText.truncate(length);
        FSummary = TCharSummary(FText);
    }

    void assign(QString text)
    {
        FText = std::move(text);
        FSummary = TCharSummary(FText);
    }

private:
    void replaceAt(qsizetype at, qsizetype length, QStringView with)
    {
        if (with.isEmpty())
            FText.remove(at, length);
        else
            FText.replace(at, length, with.constData(), with.size());
    }

    bool mayHold(QStringView pattern) const { return FSummary.mayHold(TCharSummary(pattern)); }

    QString FText;
    TCharSummary FSummary;
};

// A decimal integer with an optional sign and nothing else around it.
int readInteger(QStringView text, int fallback)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size())
        return fallback;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return fallback;
        value = value * 10 + (c - u'0');
        if (value > qint64(INT_MAX) + 1)
            return fallback;
    }
    value = negative ? -value : value;
    return (value > INT_MAX || value < INT_MIN) ? fallback : int(value);
}

QStringView tailFrom(QStringView text, qsizetype from) { return from < text.size() ? text.mid(from) : QStringView(); }

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

struct TMonthTranslation
{
    QStringView From;
    QStringView To;
    // The translation is skipped when the text already holds this (any letter case): German
    // "Januar" is the start of the English "January".
    QStringView UnlessHeld = {};
};

// In order; each replaces the first occurrence, in any letter case.
const TMonthTranslation MonthTranslations[] = {
    // Afrikaans
    { u"Januarie", u"January" },
    { u"Februarie", u"February" },
    { u"Maart", u"March" },
    { u"Mei", u"May" },
    { u"Junie", u"June" },
    { u"Julie", u"July" },
    { u"Augustus", u"August" },
    { u"Desember", u"December" },
    // Portuguese
    { u"janeiro", u"January" },
    { u"fevereiro", u"February" },
    { u"mar\u00E7o", u"March" },
    { u"abril", u"April" },
    { u"maio", u"May" },
    { u"junho", u"June" },
    { u"julho", u"July" },
    { u"agosto", u"August" },
    { u"setembro", u"September" },
    { u"outubro", u"October" },
    { u"novembro", u"November" },
    { u"dezembro", u"December" },
    // Spanish
    { u"enero", u"January" },
    { u"febrero", u"February" },
    { u"marzo", u"March" },
    { u"abril", u"April" },
    { u"mayo", u"May" },
    { u"junio", u"June" },
    { u"julio", u"July" },
    { u"agosto", u"August" },
    { u"septiembre", u"September" },
    { u"octubre", u"October" },
    { u"noviembre", u"November" },
    { u"diciembre", u"December" },
    // French
    { u"janvier", u"January" },
    { u"f\u00E9vrier", u"February" },
    { u"mars", u"March" },
    { u"avril", u"April" },
    { u"mai", u"May" },
    { u"juin", u"June" },
    { u"juillet", u"July" },
    { u"ao\u00FBt", u"August" },
    { u"septembre", u"September" },
    { u"octobre", u"October" },
    { u"novembre", u"November" },
    { u"d\u00E9cembre", u"December" },
    // Short forms
    { u"f\u00E9v", u"Feb" },
    { u"avr", u"Apr" },
    { u"ao\u00FB", u"Aug" },
    { u"d\u00E9c", u"Dec" },
    { u"dic", u"Dec" },
    { u"juin", u"Jun" },
    { u"juil", u"Jul" },
    // German
    { u"Januar", u"January", u"JANUARY" },
    { u"Februar", u"February", u"FEBRUARY" },
    { u"M\u00E4rz", u"March" },
    { u"MYE", u"May" },
    { u"Juni", u"June" },
    { u"Juli", u"July" },
    { u"Oktober", u"October" },
    { u"Dezember", u"December" },
};

const QStringView LongWeekdays[]
    = { u"MONDAY", u"TUESDAY", u"WEDNESDAY", u"THURSDAY", u"FRIDAY", u"SATURDAY", u"SUNDAY" };
const QStringView ShortWeekdays[] = { u"MON", u"TUE", u"WED", u"THU", u"FRI", u"SAT", u"SUN" };

const QStringView EnglishShortMonths[]
    = { u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN", u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC" };
const QStringView EnglishLongMonths[] = { u"JANUARY", u"FEBRUARY", u"MARCH", u"APRIL", u"MAY", u"JUNE", u"JULY",
    u"AUGUST", u"SEPTEMBER", u"OCTOBER", u"NOVEMBER", u"DECEMBER" };

const QString &monthWordList()
{
    static const QString list = QStringLiteral(
        "\"JAN\",\"FEB\",\"MAR\",\"APR\",\"MAY\",\"JUN\",\"JUL\",\"AUG\",\"SEP\",\"OCT\",\"NOV\",\"DEC\"");
    return list;
}

void translateMonths(TDateText &text)
{
    if (text.holdsNoLetters())
        return;
    // Summaries of the names to look for, made once.
    static const std::vector<TCharSummary> summaries = [] {
        std::vector<TCharSummary> made;
        for (const TMonthTranslation &translation : MonthTranslations)
            made.emplace_back(translation.From);
        return made;
    }();
    for (size_t i = 0; i < std::size(MonthTranslations); ++i) {
        const TMonthTranslation &translation = MonthTranslations[i];
        if (!translation.UnlessHeld.isEmpty() && text.indexOf(translation.UnlessHeld, Qt::CaseInsensitive) >= 0)
            continue;
        text.replaceFirst(translation.From, summaries[i], translation.To, Qt::CaseInsensitive);
    }
}

// Where the day, the month and the year stand in one date format.
struct TPartOrder
{
    int Day = 0;
    int Month = 1;
    int Year = 2;
};

TPartOrder partOrderOf(const QString &format)
{
    TPartOrder order;
    const QStringList parts = format.split(u'/');
    for (int i = 0; i < parts.size(); ++i) {
        const QChar letter = parts[i].isEmpty() ? QChar() : parts[i].front().toLower();
        if (letter == u'd')
            order.Day = i;
        else if (letter == u'm')
            order.Month = i;
        else if (letter == u'y')
            order.Year = i;
    }
    return order;
}

struct TDateHelperState
{
    int CurrentYear = 0;
    int DefaultYearToUse = 0;
    QString PreferredDateFormat;
    QString ConfirmedDateFormat;
    QStringList DateFormats;
    std::array<TPartOrder, 3> PartOrders;
    QStringList DateSeparators;
    // The regional settings' month names, upper-cased (ASCII letters), January first.
    std::array<QString, 12> SystemShortMonths;
    std::array<QString, 12> SystemLongMonths;

    static TDateHelperState FromSettings();
    int formatIndexOf(QChar letter) const;
    void setPreferred(const QString &s);
};

int TDateHelperState::formatIndexOf(QChar letter) const
{
    const QChar wanted = letter.toLower();
    for (int i = 0; i < DateFormats.size(); ++i) {
        if (!DateFormats[i].isEmpty() && DateFormats[i].front() == wanted)
            return i;
    }
    return -1;
}

void TDateHelperState::setPreferred(const QString &s)
{
    const int index = s.isEmpty() ? -1 : formatIndexOf(s.front());
    PreferredDateFormat = DateFormats[qMax(index, 0)];
    ConfirmedDateFormat = PreferredDateFormat;
}

TDateHelperState TDateHelperState::FromSettings()
{
    const TFormatSettings &settings = FormatSettings();
    TDateHelperState state;
    state.CurrentYear = Today().year();
    state.DefaultYearToUse = state.CurrentYear;
    state.DateFormats = QStringLiteral("m/d/y,d/m/y,y/m/d").split(u',');
    for (int i = 0; i < 3; ++i)
        state.PartOrders[i] = partOrderOf(state.DateFormats[i]);
    for (const QString &separator : { QString(settings.DateSeparator), QStringLiteral("/"), QStringLiteral("-"),
             QStringLiteral("."), QStringLiteral("'") }) {
        if (!state.DateSeparators.contains(separator))
            state.DateSeparators.append(separator);
    }
    for (int month = 0; month < 12; ++month) {
        state.SystemShortMonths[month] = AsciiUpperCase(settings.ShortMonthNames.value(month));
        state.SystemLongMonths[month] = AsciiUpperCase(settings.LongMonthNames.value(month));
    }
    // A year-first system order is no help with the ambiguous day/month question, so it falls
    // back to the American order.
    const QString &systemFormat = settings.ShortDateFormat;
    const bool yearFirst = !systemFormat.isEmpty() && systemFormat.front().toUpper() == u'Y';
    state.setPreferred(yearFirst ? QStringLiteral("M/D/Y") : systemFormat);
    return state;
}

TDateHelperState &state()
{
    static TDateHelperState current = TDateHelperState::FromSettings();
    return current;
}

// A month name (any language MonthToEnglish knows) in the keyword sense: "Jan." passes, "Jan 5"
// does not.
bool namesMonthWord(QStringView text)
{
    TDateText working(text.toString());
    if (working.holdsNoLetters())
        return false;
    translateMonths(working);
    return TMatchHelper::Match(working.text(), monthWordList(), true, true);
}

// Month names and month numbers both pass.
bool passesMonthWordTest(QStringView text) { return readInteger(text, 99) < 13 || namesMonthWord(text); }

// A time of day such as "T08:30:00" or " 11:59 PM" is cut off together with everything after it.
void cutTimeOfDay(TDateText &text)
{
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0)
        return;
    qsizetype cut = -1;
    for (qsizetype i = colon - 1; i >= 0; --i) {
        if (text.text()[i] == u' ' || text.text()[i] == u'T') {
            cut = i;
            break;
        }
    }
    if (colon - cut <= 3)
        text.truncate(qMax<qsizetype>(cut, 0));
}

// "01/31/2024 (UTC)" and the like.
void cutTimeZone(TDateText &text)
{
    const qsizetype space = text.indexOf(u' ');
    const qsizetype parenthesis = text.indexOf(u'(');
    const qsizetype utc = text.indexOf(u"UTC");
    if (space >= 0 && space < parenthesis && parenthesis < utc)
        text.truncate(space);
}

void removeWeekdays(TDateText &text)
{
    for (size_t day = 0; day < std::size(LongWeekdays); ++day) {
        text.removeFirst(LongWeekdays[day], Qt::CaseInsensitive);
        text.removeFirst(ShortWeekdays[day], Qt::CaseInsensitive);
    }
}

// Ordinal suffixes, Spanish and Portuguese "de", apostrophe years and stray symbols. The suffix
// removals also strike letters from month names ("AUGUST" loses its "ST"); the month lookup
// accepts the shortened names.
void applyCleanupEdits(TDateText &text)
{
    text.assign(text.text().trimmed());
    text.removeAll(u"#");
    text.replaceFirst(u" - ", u"/");
    text.replaceFirst(u"-", u"/");
    text.replaceFirst(u"/ ", u"/");
    text.removeFirst(u"ST");
    text.replaceAll(u"DE C", u"DEC");
    text.removeFirst(u"DE ");
    text.removeFirst(u"ND");
    text.removeFirst(u"RD", Qt::CaseInsensitive);
    text.removeFirst(u"THURSDAY");
    text.removeFirst(u"THUR");
    text.removeFirst(u"THU");
    text.removeFirst(u"TH");
    text.replaceFirst(u"' ", u"/");
    text.replaceFirst(u"'", u"/");
    text.replaceFirst(u"'", u"/");
    text.removeAll(u"\u00C2");
    text.removeAll(u"\u00A0");
    text.removeAll(u"*");
    text.replaceAll(u", ", u",");
}

// "15.01.2024", "Jan.15.2024"
void slashDottedDate(TDateText &text)
{
    const qsizetype dot = text.indexOf(u'.');
    if (dot < 1 || text.contains(u'/') || text.contains(u','))
        return;
    const QStringView whole = text.text();
    if (passesMonthWordTest(whole.left(dot)) && readInteger(tailFrom(whole, dot + 2).trimmed(), 0) < 32)
        text.replaceAll(u".", u"/");
}

// The three rules below turn the spaces of "15 JANUARY 2024", "JAN 15 2024", "3 MAR 2024" and the
// like into slashes when a month word stands on one side of the first space.
void slashSpacesAfterDay(TDateText &text)
{
    const qsizetype space = text.indexOf(u' ');
    if (space < 1 || text.contains(u'/') || text.contains(u','))
        return;
    const QStringView whole = text.text();
    const QStringView after = whole.mid(space + 1);
    if (passesMonthWordTest(after) && (after.indexOf(u' ', 1) >= 0 || readInteger(whole.left(space), 99) < 32))
        text.replaceAll(u" ", u"/");
}

void slashSpacesAfterMonthWithYear(TDateText &text)
{
    const qsizetype space = text.indexOf(u' ');
    if (space < 1)
        return;
    const QStringView whole = text.text();
    const QStringView after = whole.mid(space + 1);
    if (!passesMonthWordTest(whole.left(space)))
        return;
    const qsizetype nextSpace = after.indexOf(u' ');
    if (nextSpace >= 0 && readInteger(after.mid(nextSpace + 1), 0) > 0)
        text.replaceAll(u" ", u"/");
}

void slashSpacesBetweenMonthAndDay(TDateText &text)
{
    const qsizetype space = text.indexOf(u' ');
    if (space < 1)
        return;
    const QStringView whole = text.text();
    const QStringView before = whole.left(space);
    const QStringView after = whole.mid(space + 1);
    if ((passesMonthWordTest(before) && readInteger(after, 99) < 32)
        || (passesMonthWordTest(after) && readInteger(before, 99) < 32))
        text.replaceAll(u" ", u"/");
}

// Card statements may give the transaction and posting days together ("JAN15/JAN16"); the first is kept.
void cutRepeatedMonth(TDateText &text)
{
    const qsizetype slash = text.indexOf(u'/');
    if (slash < 4 || slash > 6)
        return;
    const QStringView whole = text.text();
    const QStringView afterSlash = whole.mid(slash + 1, 3);
    if (whole.left(3) == afterSlash && namesMonthWord(afterSlash))
        text.truncate(slash);
}

// Amounts and texts without any non-zero digit are not dates.
bool mayBeDate(const QString &text)
{
    for (const QChar c : text) {
        if (c >= u'1' && c <= u'9')
            return true;
        switch (c.unicode()) {
        case u'$':
        case u'+':
        case u'\u00A3':
        case u'\u00A4':
        case u'\u00A5':
        case u'\u0080':
            return false;
        default:
            break;
        }
    }
    return false;
}

bool isRunCharacter(QChar c)
{
    switch (c.unicode()) {
    case u' ':
    case u',':
    case u'-':
    case u'.':
    case u'/':
        return false;
    default:
        return !isAsciiDigit(c);
    }
}

// "15JAN2024" becomes "15/JAN/2024".
bool startsRun(QChar previous, QChar current)
{
    return (isAsciiDigit(current) && isRunCharacter(previous)) || (isRunCharacter(current) && isAsciiDigit(previous));
}

void separateRuns(TDateText &text)
{
    const QString &source = text.text();
    qsizetype first = 1;
    while (first < source.size() && !startsRun(source[first - 1], source[first]))
        ++first;
    if (first >= source.size())
        return;
    QString separated = source.left(first);
    for (qsizetype i = first; i < source.size(); ++i) {
        if (startsRun(source[i - 1], source[i]))
            separated.append(u'/');
        separated.append(source[i]);
    }
    text.assign(std::move(separated));
}

void unifySeparators(TDateText &text, const QStringList &separators)
{
    text.replaceAll(u", ", u"/");
    text.replaceAll(u",", u"/");
    for (const QString &separator : separators) {
        if (separator != QLatin1StringView("/"))
            text.replaceAll(separator, u"/");
    }
}

// "20240131" becomes "2024/01/31".
void expandCompactDate(TDateText &text)
{
    const QString &compact = text.text();
    if (compact.contains(u'/') || compact.size() != 8 || readInteger(QStringView(compact).left(4), -1) <= 1900)
        return;
    text.assign(compact.left(4) + u'/' + compact.mid(4, 2) + u'/' + compact.mid(6, 2));
}

// The three parts of the date, or false when the text does not make three. A date without a
// year takes `yearToUse`.
bool splitIntoParts(const QString &text, int yearToUse, QString &yearText, std::array<QStringView, 3> &parts)
{
    const QStringView whole(text);
    const qsizetype firstSlash = whole.indexOf(u'/');
    const qsizetype secondSlash = firstSlash < 0 ? -1 : whole.indexOf(u'/', firstSlash + 1);
    const bool moreSlashes = secondSlash >= 0 && whole.indexOf(u'/', secondSlash + 1) >= 0;
    if (firstSlash >= 0 && !moreSlashes) {
        if (secondSlash >= 0) {
            parts = { whole.first(firstSlash), whole.sliced(firstSlash + 1, secondSlash - firstSlash - 1),
                whole.sliced(secondSlash + 1) };
        } else {
            yearText = QString::number(yearToUse);
            parts = { whole.first(firstSlash), whole.sliced(firstSlash + 1), yearText };
        }
        return true;
    }
    if (whole.size() == 6) {
        parts = { whole.mid(0, 2), whole.mid(2, 2), whole.mid(4, 2) };
        return true;
    }
    if (whole.size() == 8) {
        parts = { whole.mid(0, 2), whole.mid(2, 2), whole.mid(4, 4) };
        return true;
    }
    return false;
}

// What the parts give under one format.
struct TPartReading
{
    bool Accepted = false;
    double Day = NoDate;
    int DayOfMonth = 0;
    int WrittenYear = 0;
};

bool yearIsInWindow(int writtenYear, int currentYear)
{
    if (writtenYear < 0)
        return false;
    if (writtenYear > 1901)
        return true;
    if (writtenYear < 70)
        return writtenYear + 2000 < currentYear + 30;
    return writtenYear + 1900 < currentYear + 30;
}

TPartReading readParts(const std::array<QStringView, 3> &parts, const TPartOrder &order, int currentYear)
{
    TPartReading reading;
    const QStringView dayText = parts[size_t(order.Day)].trimmed();
    const int day = readInteger(dayText, 0);
    if (dayText.size() > 2 || day < 1)
        return reading;

    const QStringView yearText = parts[size_t(order.Year)].trimmed();
    const int writtenYear = yearText.isEmpty() ? -1 : readInteger(yearText, 0);
    if (!yearIsInWindow(writtenYear, currentYear))
        return reading;
    const int year = writtenYear >= 100 ? writtenYear : (writtenYear < 50 ? 2000 + writtenYear : 1900 + writtenYear);

    const QStringView monthText = parts[size_t(order.Month)].trimmed();
    int month = monthText.isEmpty() ? -1 : readInteger(monthText, 0);
    if (month == 0)
        month = TDateHelper::LocateMonth(monthText.toString());
    if (month < 1)
        return reading;

    if (year >= 1 && year <= 9999 && QDate::isValid(year, month, day))
        reading.Day = DayNumberFromDate(QDate(year, month, day));
    else if (!(day == 29 && month == 2))
        return reading;
    // 29 February of a year without one is taken as a date that proves the order but has no day.
    reading.Accepted = true;
    reading.DayOfMonth = day;
    reading.WrittenYear = writtenYear;
    return reading;
}

// Only a day above 12 tells day and month apart, and only a year that cannot be mistaken for a
// day or a month tells the year apart; a bare number such as "013124" proves nothing. A
// two-digit year does not stand in the way when no other order reads the date at all
// ("01/17/95" is month-first whatever the width of its year): `readsInOtherOrder` is asked only
// then.
template <typename TReadsInOtherOrder>
bool provesOrder(const TPartReading &reading, const QString &given, const QString &workingText,
    const TReadsInOtherOrder &readsInOtherOrder)
{
    if (reading.DayOfMonth < 13 || reading.DayOfMonth > 31 || readInteger(workingText, 0) != 0)
        return false;
    const int todaysYear = Today().year();
    const bool hasSeparator = given.contains(u'/') || given.contains(u'.') || given.contains(u'-');
    if (!hasSeparator && !(reading.WrittenYear > 2000 && reading.WrittenYear < todaysYear + 100))
        return false;
    return reading.WrittenYear > 100 || reading.WrittenYear == todaysYear % 100 || !readsInOtherOrder();
}

// Times of day, time zones, weekdays, ordinal suffixes, month words between spaces: the
// written forms a date may come in, brought to one with slashes.
void normaliseWrittenForms(TDateText &text)
{
    cutTimeOfDay(text);
    cutTimeZone(text);
    removeWeekdays(text);
    applyCleanupEdits(text);
    slashDottedDate(text);
    slashSpacesAfterDay(text);
    slashSpacesAfterMonthWithYear(text);
    slashSpacesBetweenMonthAndDay(text);
    text.removeAll(u" ");
}

// Nearly every date of a file is like "01/15/2024", in which none of those forms can occur.
bool isDigitsAndSlashes(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u'/' || (c >= u'0' && c <= u'9'); });
}

constexpr double ThirteenHundredHours = 13.0 / 24.0;

} // namespace

void TDateHelper::Initialize() { state() = TDateHelperState::FromSettings(); }

namespace {

// The conversion without its one side effect: the order the date proves, if any, goes to
// `proven` instead of becoming the confirmed format; the order that read it goes to `readAs`.
bool convertDate(
    const QString &s, double &aDate, const QString &aDateFormat, int yearToUse, QString &proven, QString &readAs)
{
    const TDateHelperState &st = state();
    aDate = NoDate;
    TDateText text(s.toUpper());
    if (text.indexOf(u"BALANCE") >= 0)
        return false;
    if (yearToUse == 0)
        yearToUse = st.DefaultYearToUse;
    const QString &format = aDateFormat.isEmpty() ? st.PreferredDateFormat : aDateFormat;

    if (!isDigitsAndSlashes(text.text()))
        normaliseWrittenForms(text);
    cutRepeatedMonth(text);
    if (!mayBeDate(text.text()))
        return false;
    translateMonths(text);
    separateRuns(text);
    unifySeparators(text, st.DateSeparators);
    expandCompactDate(text);

    QString yearText;
    std::array<QStringView, 3> parts;
    if (!splitIntoParts(text.text(), yearToUse, yearText, parts))
        return false;

    int first = 0;
    for (int i = 0; i < st.DateFormats.size(); ++i) {
        if (st.DateFormats[i].compare(format, Qt::CaseInsensitive) == 0) {
            first = i;
            break;
        }
    }
    const int formatCount = int(st.DateFormats.size());
    for (int k = 0; k < formatCount; ++k) {
        const int index = (first + k) % formatCount;
        const TPartReading reading = readParts(parts, st.PartOrders[size_t(index)], st.CurrentYear);
        if (!reading.Accepted)
            continue;
        const auto readsInOtherOrder = [&] {
            for (int other = 0; other < formatCount; ++other) {
                if (other != index && readParts(parts, st.PartOrders[size_t(other)], st.CurrentYear).Accepted)
                    return true;
            }
            return false;
        };
        if (provesOrder(reading, s, text.text(), readsInOtherOrder))
            proven = st.DateFormats[index];
        readAs = st.DateFormats[index];
        aDate = reading.Day > 0 ? reading.Day + ThirteenHundredHours : reading.Day;
        return true;
    }
    return false;
}

} // namespace

bool TDateHelper::ConvertDate(const QString &s, double &aDate, const QString &aDateFormat, int yearToUse)
{
    QString proven;
    QString readAs;
    const bool converted = convertDate(s, aDate, aDateFormat, yearToUse, proven, readAs);
    if (!proven.isEmpty())
        state().ConfirmedDateFormat = proven;
    return converted;
}

TDateReading TDateHelper::ReadDate(const QString &s, const QString &aDateFormat)
{
    TDateReading reading;
    convertDate(s, reading.Date, aDateFormat, 0, reading.Proven, reading.Order);
    return reading;
}

bool TDateHelper::ConvertDate(const QString &s, double &aDate, int yearToUse)
{
    return ConvertDate(s, aDate, GetCurrentDateFormat(), yearToUse);
}

int TDateHelper::LocateMonth(const QString &s)
{
    const QString name = AsciiUpperCase(MonthToEnglish(s)).trimmed();
    if (name.size() < 3)
        return 0;
    const TDateHelperState &st = state();
    for (size_t month = 0; month < 12; ++month) {
        if (EnglishShortMonths[month].startsWith(name) || EnglishLongMonths[month].startsWith(name)
            || st.SystemShortMonths[month].startsWith(name) || st.SystemLongMonths[month].startsWith(name))
            return int(month) + 1;
    }
    return 0;
}

QString TDateHelper::MonthToEnglish(const QString &s)
{
    TDateText text(s);
    translateMonths(text);
    return text.text();
}

const QStringList &TDateHelper::GetDefaultDateFormats() { return state().DateFormats; }

const QStringList &TDateHelper::GetDateSeparators() { return state().DateSeparators; }

int TDateHelper::GetDateFormatIndex(const QString &aShortDateFormat)
{
    const TDateHelperState &st = state();
    const QString format = aShortDateFormat.isEmpty() ? st.PreferredDateFormat.trimmed() : aShortDateFormat;
    return format.isEmpty() ? -1 : st.formatIndexOf(format.front());
}

QString TDateHelper::GetDateFormatByIndex(int index) { return GetDateFormatByIndex(index, state().DateFormats); }

QString TDateHelper::GetDateFormatByIndex(int index, const QStringList &list) { return list.value(qMax(index, 0)); }

QString TDateHelper::GetCurrentDateFormat() { return GetDateFormatByIndex(GetDateFormatIndex(QString())); }

void TDateHelper::SetPreferredDateFormat(const QString &s) { state().setPreferred(s); }

void TDateHelper::SetConfirmedDateFormat(const QString &s) { state().ConfirmedDateFormat = s; }

bool TDateHelper::RescanNeeded()
{
    const TDateHelperState &st = state();
    return GetDateFormatIndex(st.PreferredDateFormat) != GetDateFormatIndex(st.ConfirmedDateFormat);
}

void TDateHelper::SetConfirmedAsPreferredDateFormat()
{
    TDateHelperState &st = state();
    st.PreferredDateFormat = st.ConfirmedDateFormat;
}

void TDateHelper::InitCurrentYear() { state().CurrentYear = Today().year(); }

int TDateHelper::CurrentYear() { return state().CurrentYear; }

int TDateHelper::DefaultYearToUse() { return state().DefaultYearToUse; }

void TDateHelper::SetDefaultYearToUse(int year) { state().DefaultYearToUse = year; }

QString TDateHelper::PreferredDateFormat() { return state().PreferredDateFormat; }

QString TDateHelper::ConfirmedDateFormat() { return state().ConfirmedDateFormat; }

TKeptDateOrder::TKeptDateOrder()
    : FPreferred(TDateHelper::PreferredDateFormat())
    , FConfirmed(TDateHelper::ConfirmedDateFormat())
{
}

TKeptDateOrder::~TKeptDateOrder()
{
    TDateHelper::SetPreferredDateFormat(FPreferred);
    TDateHelper::SetConfirmedDateFormat(FConfirmed);
}
