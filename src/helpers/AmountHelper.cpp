/*
 * Turns amount text from bank statements into a double. parseAmount tries a fast reader of plain
 * signed decimals first. Any other text is uppercased and stripped of currency symbols and noise,
 * its debit markers become a leading minus, and its grouping and decimal separators are resolved
 * to the separator passed in before a strict conversion. Values above LargestAmount and exponent
 * forms are refused. The public functions leave 0 in the result whenever reading fails.
 */
#include "helpers/AmountHelper.h"

#include "helpers/AsciiText.h"
#include "helpers/FormatSettings.h"

#include <QLatin1StringView>

#include <charconv>

namespace {

constexpr qsizetype MaxAmountTextLength = 120;
constexpr double LargestAmount = 999999999999.99;

using L1 = QLatin1StringView;

bool endsWith(const QString &text, L1 suffix) { return text.endsWith(suffix); }

void replaceFirst(QString &text, L1 what, L1 with)
{
    const qsizetype at = text.indexOf(what);
    if (at >= 0)
        text.replace(at, what.size(), with);
}

void removeCurrencyAndNoise(QString &text)
{
    text.replace(QChar(u'\u0096'), QChar(u'-'));
    text.remove(L1("--"));
    // Removed in this order: "US$" is listed before "$", which would otherwise leave "US" behind.
    static const QString noise[] = {
        QStringLiteral("+"),
        QStringLiteral("("),
        QStringLiteral(")"),
        QStringLiteral("US$"),
        QStringLiteral("USD"),
        QStringLiteral("GBP"),
        QStringLiteral("EUR"),
        QStringLiteral("\u00E2\u201A\u00AC"),
        QStringLiteral("$"),
        QStringLiteral("\u20AC"),
        QStringLiteral("\u00A3"),
        QStringLiteral("\u00A5"),
        QStringLiteral("\u00C2"),
        QStringLiteral("\u00A8"),
        QStringLiteral("\u00A4"),
        QStringLiteral("POS"),
    };
    for (const QString &piece : noise)
        text.remove(piece);
}

// Debit markers make the amount negative; a credit marker is just dropped.
void applyDebitCreditMarkers(QString &text)
{
    // Each test sees the text as the earlier ones left it, and replace() rewrites every occurrence
    // of the marker, not only the trailing one.
    if (endsWith(text, L1(" DR")))
        text.replace(L1(" DR"), L1("-"));
    if (endsWith(text, L1("OD")))
        text.replace(L1("OD"), L1("-"));
    if (endsWith(text, L1(" D")))
        text.replace(L1(" D"), L1("-"));
    // A bare trailing D: "45.00D" becomes "-45.00".
    if (endsWith(text, L1("D"))) {
        text.chop(1);
        text.prepend(u'-');
    }
    if (endsWith(text, L1("C")))
        text.chop(1);
    replaceFirst(text, L1(" CR"), L1("-"));
    replaceFirst(text, L1("CR "), L1("-"));
    if (endsWith(text, L1("CR")))
        replaceFirst(text, L1("CR"), L1("-"));
    if (endsWith(text, L1("DB")))
        replaceFirst(text, L1("DB"), L1("-"));
}

// "1.234,56": the comma third from the end is the decimal separator.
void applyDecimalCommaNearEnd(QString &text)
{
    const qsizetype commaAt = text.size() - 3;
    if (commaAt < 0 || text.at(commaAt) != u',')
        return;
    const qsizetype dotsBefore = QStringView(text).left(commaAt).count(u'.');
    text.remove(u'.');
    // "1.234,56": commaAt is 5 and one dot lies before it; without the dots the text is "1234,56",
    // so index 4 turns into the point, giving "1234.56".
    text[commaAt - dotsBefore] = u'.';
}

// "1.234.56" is neither a grouped integer nor a decimal.
bool hasAmbiguousDots(const QString &text)
{
    const qsizetype dotAt = text.size() - 3;
    if (dotAt < 0 || text.at(dotAt) != u'.')
        return false;
    const QStringView before = QStringView(text).left(dotAt);
    // For "1.234.56" the part before the last dot, "1.234", has a dot and no comma, so the text is
    // refused; "1,234.56" has a comma and passes.
    return before.contains(u'.') && !before.contains(u',');
}

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool isNumberChar(QChar c) { return c == u'+' || c == u',' || c == u'-' || c == u'.' || isAsciiDigit(c); }

void resolveSeparators(QString &text)
{
    const qsizetype dot = text.indexOf(u'.');
    const qsizetype comma = text.indexOf(u',');
    const qsizetype space = text.indexOf(u' ');
    if (dot >= 0 && comma >= 0) {
        if (comma < dot) { // 1,234.56
            text.remove(u',');
        } else { // 1.234,56
            text.remove(u'.');
            text.replace(u',', u'.');
        }
    } else if (space >= 0 && comma >= 0 && space < comma) { // 1 234,56
        text.remove(u' ');
        text.replace(u',', u'.');
    } else if (comma >= 0 && dot < 0) {
        // With three digits after it ("1,234") the comma stays as grouping, and toSystemForm drops
        // it unless the comma is the separator passed in.
        const qsizetype digitsAfter = text.size() - comma - 1;
        if (digitsAfter == 1 || digitsAfter == 2 || digitsAfter == 4) // 12,5 / 12,50 / 12,5000
            text.replace(u',', u'.');
    }
}

void toSystemForm(QString &text, QChar decimal)
{
    if (decimal != u' ')
        text.remove(u' ');
    if (decimal != u',')
        text.remove(u',');
    // Only the first dot becomes the separator; a second dot is left for convertDecimal to reject.
    if (decimal != u'.') {
        const qsizetype dot = text.indexOf(u'.');
        if (dot >= 0)
            text[dot] = decimal;
    }
}

// Optional sign, digits, at most one decimal separator and at least one digit.
bool convertDecimal(const QString &text, QChar decimal, double &value)
{
    QByteArray ascii;
    ascii.reserve(text.size());
    bool seenDecimal = false;
    bool seenDigit = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (i == 0 && (c == u'+' || c == u'-')) {
            ascii.append(char(c.unicode()));
        } else if (c == decimal && !seenDecimal) {
            seenDecimal = true;
            ascii.append('.');
        } else if (isAsciiDigit(c)) {
            seenDigit = true;
            ascii.append(char(c.unicode()));
        } else {
            return false;
        }
    }
    if (!seenDigit)
        return false;
    bool ok = false;
    value = ascii.toDouble(&ok);
    return ok;
}

// Most statement amounts are plain ("-1234.56": an optional sign, digits, at most one dot). The
// rewriting below leaves such a text as it is (the dot becoming the system separator), so it is
// read directly; a reader of a million transactions spends much of its time here otherwise.
bool parsePlainAmount(const QString &source, double &value)
{
    constexpr qsizetype MaxPlainLength = 32;
    const qsizetype size = source.size();
    if (size == 0 || size > MaxPlainLength)
        return false;
    // The size check keeps every index inside the buffer; no terminator is needed, since
    // from_chars takes an end pointer.
    char ascii[MaxPlainLength] = {};
    bool seenDot = false;
    bool seenDigit = false;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = source.at(i);
        if (isAsciiDigit(c))
            seenDigit = true;
        else if (c == u'.' && !seenDot)
            seenDot = true;
        else if (i != 0 || (c != u'-' && c != u'+'))
            return false;
        ascii[i] = char(c.unicode());
    }
    // std::from_chars does not accept a leading '+', so it is skipped; a lone sign fails on
    // seenDigit.
    const char *begin = ascii[0] == '+' ? ascii + 1 : ascii;
    const char *end = ascii + size;
    const auto [stop, error] = std::from_chars(begin, end, value);
    return seenDigit && error == std::errc() && stop == end && value <= LargestAmount;
}

bool parseAmount(const QString &source, QChar decimal, double &value)
{
    if (parsePlainAmount(source, value))
        return true;
    if (source.size() > MaxAmountTextLength)
        return false;

    QString text = AsciiUpperCase(source.trimmed());
    // Tested before removeCurrencyAndNoise strips the brackets: "(12.50)" is read as 12.50 and
    // negated at the end, while an amount that is already negative stays so.
    const bool negativeByParentheses = text.contains(u'(') && text.contains(u')');
    removeCurrencyAndNoise(text);
    applyDebitCreditMarkers(text);
    text.remove(u'R');
    text.remove(L1("KT"));
    text.remove(QChar(u'\u00A0'));
    text.remove(u'\'');
    applyDecimalCommaNearEnd(text);
    if (hasAmbiguousDots(text))
        return false;
    // A trailing minus, from the debit markers or from the statement itself, moves to the front:
    // "12.50-" becomes "-12.50".
    if (text.size() >= 1 && text.size() <= MaxAmountTextLength - 1 && text.endsWith(u'-')) {
        text.chop(1);
        text.prepend(u'-');
    }

    // Skips any leading label up to the first sign, digit or separator: "ABC -5" becomes "-5".
    qsizetype start = 0;
    while (start < text.size() && !isNumberChar(text.at(start)))
        ++start;
    text = text.mid(start).trimmed();

    resolveSeparators(text);
    toSystemForm(text, decimal);

    // Trailing letters are cut, but a trailing E is kept so that the check below refuses exponent
    // forms.
    qsizetype end = text.size();
    while (end > 0) {
        const QChar c = text.at(end - 1);
        if (c == u'-' || isAsciiDigit(c) || c == u'E' || c == u'e' || c == decimal)
            break;
        --end;
    }
    text.truncate(end);

    if (text.isEmpty() || text == QString(decimal) || text.contains(u'E'))
        return false;
    if (!convertDecimal(text, decimal, value) || value > LargestAmount)
        return false;
    if (negativeByParentheses && value > 0)
        value = -value;
    return true;
}

} // namespace

bool TryStrToAmount(const QString &text, double &value)
{
    // The decimal separator comes from the current format settings.
    return TryStrToAmount(text, FormatSettings().DecimalSeparator, value);
}

bool TryStrToAmount(const QString &text, QChar decimalSeparator, double &value)
{
    // Reset before parsing and again on failure, since parseAmount may already have written a
    // value: false always comes with 0.
    value = 0;
    if (!parseAmount(text, decimalSeparator, value)) {
        value = 0;
        return false;
    }
    return true;
}

double StrToAmount(const QString &text)
{
    // Unreadable text gives 0, the same as a real zero; callers that must tell them apart use
    // TryStrToAmount.
    double value = 0;
    TryStrToAmount(text, value);
    return value;
}
