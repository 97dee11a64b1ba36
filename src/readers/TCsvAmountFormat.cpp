/*
 * Reads a column's amount text under its decimal mark and thousands grouping, and gathers evidence
 * for which decimal mark a column uses. Read trims the text and first tries readPlain, which
 * copies the sign, digits, one decimal mark and any grouping marks between them into an ASCII
 * buffer for std::from_chars. When that fails, Read rewrites the text with "." as the decimal mark
 * and the grouping removed, and passes it to TryStrToAmount. TCsvDecimalMarkEvidence takes one
 * vote per value in Add, and Mark picks the majority.
 */
#include "readers/TCsvAmountFormat.h"

#include "helpers/AmountHelper.h"
#include "helpers/FormatSettings.h"

#include <QString>

#include <charconv>
#include <cmath>

namespace {

// The amount rules refuse larger amounts.
constexpr double LargestPlainAmount = 999999999999.99;

// A plain space, a no-break space (U+00A0) and a narrow no-break space (U+202F) all count as
// grouping spaces.
bool isGroupingSpace(QChar c) { return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F); }

} // namespace

TCsvAmountFormat::TCsvAmountFormat(QChar decimalMark, TCsvProfile::TGrouping grouping, QChar groupingMark)
    : FDecimalMark(decimalMark)
    , FGrouping(grouping)
    , FGroupingMark(groupingMark)
{
}

bool TCsvAmountFormat::isGrouping(QChar c) const
{
    using G = TCsvProfile::TGrouping;
    // Auto accepts dot, comma, apostrophe and any grouping space. Mark accepts only the configured
    // mark, widened to all three spaces when that mark is a plain space. Any other grouping
    // setting accepts nothing.
    return FGrouping == G::Auto
        ? (c == u'.' || c == u',' || c == u'\'' || isGroupingSpace(c))
        : FGrouping == G::Mark && (c == FGroupingMark || (FGroupingMark == u' ' && isGroupingSpace(c)));
}

bool TCsvAmountFormat::Read(QStringView text, double &value) const
{
    text = text.trimmed();
    // Set before any return, so a failed read leaves 0.
    value = 0;
    if (text.isEmpty())
        return false;
    if (readPlain(text, value))
        return true;
    QString plain;
    plain.reserve(text.size());
    // The decimal mark is checked before grouping, so under Auto with mark ',' the text "1.234,56"
    // becomes "1234.56". Signs, parentheses and letters pass through for TryStrToAmount to judge.
    for (const QChar c : text) {
        if (c == FDecimalMark)
            plain += u'.';
        else if (!isGrouping(c))
            plain += c;
    }
    return TryStrToAmount(plain, u'.', value);
}

bool TCsvAmountFormat::readPlain(QStringView text, double &value) const
{
    // What the amount rules read directly: an optional sign, digits and at most one decimal
    // mark, here with grouping marks between the digits. Anything else takes the rules' way.
    constexpr qsizetype MostChars = 32;
    // More than 32 kept characters return false, which sends the text to Read's rewriting path
    // instead.
    char ascii[MostChars] = {};
    qsizetype size = 0;
    bool seenMark = false;
    bool seenDigit = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        char kept = 0;
        // Only the first decimal mark is kept; a second one reaches the branch below and returns
        // false.
        if (c == FDecimalMark && !seenMark) {
            seenMark = true;
            kept = '.';
        } else if (c >= u'0' && c <= u'9') {
            seenDigit = true;
            kept = char(c.unicode());
        } else if (i == 0 && c == u'-') {
            kept = '-';
        } else if (i == 0 || c == FDecimalMark || !isGrouping(c)) {
            return false;
        }
        // Grouping marks leave kept at 0 and are dropped.
        if (kept == 0)
            continue;
        if (size == MostChars)
            return false;
        ascii[size++] = kept;
    }
    const auto [stop, error] = std::from_chars(ascii, ascii + size, value);
    // A lone "-" or "," has no digit and fails. The whole buffer must parse and the magnitude must
    // stay within the limit; otherwise Read falls back.
    return seenDigit && error == std::errc() && stop == ascii + size && std::abs(value) <= LargestPlainAmount;
}

void TCsvDecimalMarkEvidence::Add(QStringView value)
{
    qsizetype lastDot = -1;
    qsizetype lastComma = -1;
    int dots = 0;
    int commas = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'.')
            lastDot = i, ++dots;
        else if (value[i] == u',')
            lastComma = i, ++commas;
    }
    // When both marks appear, the later one is taken as decimal: "1.234,56" votes comma.
    if (dots > 0 && commas > 0) {
        ++(lastDot > lastComma ? FDot : FComma);
        return;
    }
    if (dots + commas == 0)
        return;
    const bool dot = dots > 0;
    // A mark written twice groups thousands.
    if (dots + commas > 1) {
        // "1,234,567" votes dot.
        ++(dot ? FComma : FDot);
        return;
    }
    qsizetype digitsAfter = 0;
    // Counts the digits that directly follow the single mark.
    for (qsizetype i = (dot ? lastDot : lastComma) + 1; i < value.size() && value[i].isDigit(); ++i)
        ++digitsAfter;
    // Three digits after a single mark fit both readings: "1.000" proves nothing.
    if (digitsAfter != 3)
        ++(dot ? FDot : FComma);
}

QChar TCsvDecimalMarkEvidence::Mark() const
{
    // A tie, including no votes at all, follows the regional decimal separator: comma only when
    // that separator is a comma, dot otherwise.
    if (FDot == FComma)
        return FormatSettings().DecimalSeparator == u',' ? u',' : u'.';
    return FDot > FComma ? u'.' : u',';
}
