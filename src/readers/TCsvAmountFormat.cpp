#include "readers/TCsvAmountFormat.h"

#include "helpers/AmountHelper.h"
#include "helpers/FormatSettings.h"

#include <QString>

namespace {

bool isGroupingSpace(QChar c) { return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F); }

} // namespace

TCsvAmountFormat::TCsvAmountFormat(QChar decimalMark, TCsvProfile::TGrouping grouping, QChar groupingMark)
    : FDecimalMark(decimalMark)
    , FGrouping(grouping)
    , FGroupingMark(groupingMark)
{
}

bool TCsvAmountFormat::Read(QStringView text, double &value) const
{
    using G = TCsvProfile::TGrouping;
    QString plain;
    plain.reserve(text.size());
    for (const QChar c : text.trimmed()) {
        if (c == FDecimalMark) {
            plain += u'.';
            continue;
        }
        const bool grouping = FGrouping == G::Auto
            ? (c == u'.' || c == u',' || c == u'\'' || isGroupingSpace(c))
            : FGrouping == G::Mark && (c == FGroupingMark || (FGroupingMark == u' ' && isGroupingSpace(c)));
        if (!grouping)
            plain += c;
    }
    return TryStrToAmount(plain, u'.', value);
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
    if (dots > 0 && commas > 0) {
        ++(lastDot > lastComma ? FDot : FComma);
        return;
    }
    if (dots + commas == 0)
        return;
    const bool dot = dots > 0;
    // A mark written twice groups thousands.
    if (dots + commas > 1) {
        ++(dot ? FComma : FDot);
        return;
    }
    qsizetype digitsAfter = 0;
    for (qsizetype i = (dot ? lastDot : lastComma) + 1; i < value.size() && value[i].isDigit(); ++i)
        ++digitsAfter;
    // Three digits after a single mark fit both readings: "1.000" proves nothing.
    if (digitsAfter != 3)
        ++(dot ? FDot : FComma);
}

QChar TCsvDecimalMarkEvidence::Mark() const
{
    if (FDot == FComma)
        return FormatSettings().DecimalSeparator == u',' ? u',' : u'.';
    return FDot > FComma ? u'.' : u',';
}
