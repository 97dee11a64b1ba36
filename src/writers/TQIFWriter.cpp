/*
 * Builds QIF field lines and keeps the one shared date pattern. TransactionToQIF gathers its
 * arguments into output options and lets TQIFRecordWriter write the record into a sink that
 * appends each line to the caller's list. Field lines here and in the text sink both go through
 * WriteFieldLine, so both turn line breaks into spaces the same way.
 */
#include "writers/TQIFWriter.h"

#include "writers/IQIFLineSink.h"
#include "writers/TQIFRecordWriter.h"
#include "writers/TQIFTargets.h"

#include <algorithm>

namespace {

QString &classDateFormat()
{
    // A function-local static shared by every caller; SetDateFormat writes through the returned
    // reference.
    static QString pattern = QStringLiteral("MM/DD'YYYY");
    return pattern;
}

// The record as a list of lines.
class TLineList final : public IQIFLineSink
{
public:
    explicit TLineList(QStringList &lines)
        : FLines(lines)
    {
    }

    void AddField(QChar letter, QStringView value) override { FLines << TQIFWriter::FieldLine(letter, value); }
    void AddLine(QStringView line) override { FLines << line.toString(); }

private:
    // A reference: the caller's list must outlive this sink, as it does inside TransactionToQIF.
    QStringList &FLines;
};

} // namespace

QStringList &TQIFWriter::TransactionToQIF(TParsedTransaction &T, QStringList &QIFLines, bool QIFDecimalComma,
    int AmountDecimals, int SharesDecimals, bool AlwaysMarkCleared, std::uint8_t QIFTarget)
{
    // Cleared first so a reused list holds only this record.
    QIFLines.clear();
    TQIFOutputOptions options;
    options.Target = QIFTarget;
    options.DecimalComma = QIFDecimalComma;
    options.AmountDecimals = AmountDecimals;
    options.SharesDecimals = SharesDecimals;
    options.AlwaysMarkCleared = AlwaysMarkCleared;
    TLineList lines(QIFLines);
    TQIFRecordWriter(options).Write(T, lines);
    return QIFLines;
}

void TQIFWriter::TransactionItemToQIF(QStringList &QIFLines, QChar QIFType, const QString &QIFValue)
{
    if (!QIFValue.isEmpty())
        QIFLines << FieldLine(QIFType, QIFValue);
}

QString TQIFWriter::FieldLine(QChar QIFType, QStringView QIFValue)
{
    // One allocation per line: "letter + value" would build the letter alone first.
    QString line(FieldLineLength(QIFValue), Qt::Uninitialized);
    WriteFieldLine(QIFType, QIFValue, line.data());
    return line;
}

QChar *TQIFWriter::WriteFieldLine(QChar QIFType, QStringView QIFValue, QChar *out)
{
    *out++ = QIFType;
    // std::transform returns the end of what it wrote, which is out plus the value's length.
    return std::transform(QIFValue.begin(), QIFValue.end(), out, FieldCharacter);
}

QString TQIFWriter::Cleanup(QString text)
{
    const auto isQIFSyntax = [](QChar c) { return c == u'*' || c == u'!' || c == u'\''; };
    // When no character needs replacing, the text goes back without the replacing loop.
    if (std::none_of(text.cbegin(), text.cend(), isQIFSyntax))
        return text;
    for (QChar &c : text) {
        if (c == u'*')
            c = u'-';
        else if (c == u'!')
            c = u'.';
        else if (c == u'\'')
            c = u' ';
    }
    return text;
}

QString TQIFWriter::GetInvestmentAction(const QString &RawAction)
{
    // Bank records, nearly all of them, have no action.
    if (RawAction.isEmpty())
        return {};
    const QString action = RawAction.trimmed().toUpper();
    // For example " buymf " becomes "BUYMF", then "BUY"; "BUYX" stays "BUYX"; "SELLMF" becomes
    // "SELL".
    if (action.startsWith(QLatin1StringView("BUY")) && action != QLatin1StringView("BUYX"))
        return QStringLiteral("BUY");
    if (action.startsWith(QLatin1StringView("SELL")) && action != QLatin1StringView("SELLX"))
        return QStringLiteral("SELL");
    return action;
}

void TQIFWriter::SetDateFormat(const QString &pattern) { classDateFormat() = pattern; }

QString TQIFWriter::DateFormat() { return classDateFormat(); }

QString TQIFWriter::OutputDateFormatForTarget(std::uint8_t QIFTarget)
{
    return TQIFTargets::Info(QIFTarget).FixedDatePattern;
}

QString TQIFWriter::DatePatternForTarget(std::uint8_t QIFTarget)
{
    const QString targetPattern = OutputDateFormatForTarget(QIFTarget);
    // For example NetSuite's row gives "DD/MM/YYYY", while YNAB's empty pattern falls back to
    // DateFormat().
    return targetPattern.isEmpty() ? DateFormat() : targetPattern;
}
