#include "writers/TQIFRecordWriter.h"

#include "model/TParsedTransaction.h"
#include "writers/IQIFLineSink.h"
#include "writers/TDecimalText.h"
#include "writers/TQIFTargets.h"
#include "writers/TQIFWriter.h"

#include <cmath>

namespace {

constexpr qsizetype MaxTextLength = 255;
constexpr qsizetype MaxSplitMemoLength = 64;
constexpr qsizetype MaxSplitCategoryLength = 40;

// An empty value writes no line at all.
void writeField(IQIFLineSink &sink, QChar letter, QStringView value)
{
    if (!value.isEmpty())
        sink.AddField(letter, value);
}

// Case-blind comparison is costly, and most texts differ from the word in length anyway.
bool equalsIgnoringCase(const QString &text, QLatin1StringView word)
{
    return text.size() == word.size() && text.compare(word, Qt::CaseInsensitive) == 0;
}

// A transfer is booked against the account named in the payee ("Transfer to Savings").
QString transferAccount(const QString &payee)
{
    for (const QLatin1StringView marker : { QLatin1StringView("TRANSFER FROM "), QLatin1StringView("TRANSFER TO ") }) {
        const qsizetype at = payee.indexOf(marker, 0, Qt::CaseInsensitive);
        if (at >= 0)
            return payee.mid(at + marker.size());
    }
    return {};
}

QString categoryText(const TParsedTransaction &T, const QString &payee)
{
    if (equalsIgnoringCase(T.RawCategory(), QLatin1StringView("TRANSFER")))
        return transferAccount(payee);
    // Importers read "," and "." in a category as separators of their own.
    QString category = T.RawCategory().left(MaxTextLength);
    category.removeIf([](QChar c) { return c == u',' || c == u'.'; });
    return category;
}

QString investmentRecordAction(const QString &action, const TParsedTransaction &T)
{
    if (action == QLatin1StringView("BUY") && equalsIgnoringCase(T.Memo(), QLatin1StringView("CHANGE IN MARKET VALUE")))
        return QStringLiteral("ReinvDiv");
    if (action == QLatin1StringView("INTEREST INCOME"))
        return QStringLiteral("INTINC");
    return action;
}

} // namespace

TQIFRecordWriter::TQIFRecordWriter(const TQIFOutputOptions &options)
    : FDatePattern(TQIFWriter::DatePatternForTarget(options.Target))
    , FDecimalSeparator(options.DecimalComma ? u',' : u'.')
    , FAmountDecimals(options.AmountDecimals)
    , FSharesDecimals(options.SharesDecimals)
    , FAlwaysMarkCleared(options.AlwaysMarkCleared)
    , FWritesClearedLine(TQIFTargets::Info(options.Target).WritesClearedLine)
{
}

void TQIFRecordWriter::Write(TParsedTransaction &T, IQIFLineSink &sink) const
{
    const TQIFDatePattern::TChars date = FDatePattern.Format(T.Date());
    writeField(sink, u'D', date);

    const QString action = TQIFWriter::GetInvestmentAction(T.InvestmentAction());
    if (!T.Id().IsMade() && T.Reference().contains(u'+')) {
        QString reference = T.Reference();
        T.SetReference(reference.remove(u'+'));
    }

    const bool tradesShares = !T.SecurityName().isEmpty() && T.Quantity() != 0;
    if (!tradesShares)
        writeField(sink, u'N', T.CheckNum());
    // A purchase is money spent on shares; the importer expects it as a positive total.
    const bool isPurchase = tradesShares && action == QLatin1StringView("BUY");
    writeNumber(sink, u'T', isPurchase ? std::fabs(T.Amount()) : T.Amount(), FAmountDecimals);
    writeField(sink, u'A', T.Address());

    const QString payee = TQIFWriter::Cleanup(T.MappedPayee().left(MaxTextLength));
    const QString memo = TQIFWriter::Cleanup(T.Memo().left(MaxTextLength));
    writeField(sink, u'L', categoryText(T, payee));
    if (FWritesClearedLine)
        writeField(sink, u'C', FAlwaysMarkCleared ? QStringView(u"*") : QStringView(T.Cleared()));
    writeField(sink, u'F', T.Reimbursed());

    const QString securityName = T.SecurityName().trimmed();
    if (!securityName.isEmpty()) {
        writeField(sink, u'Y', securityName);
        writeInvestmentLines(T, action, payee, memo, sink);
    } else {
        if (action == QLatin1StringView("REMINDER"))
            writeField(sink, u'N', action);
        writeField(sink, u'M', memo);
        writeField(sink, u'P', payee);
    }

    writeSplitLines(T, sink);
    sink.AddLine(u"^");
    sink.RecordEnded();
}

void TQIFRecordWriter::writeNumber(IQIFLineSink &sink, QChar letter, double value, int decimals) const
{
    const TDecimalText::TChars text = TDecimalText::Chars(value, decimals, FDecimalSeparator);
    sink.AddField(letter, text);
}

void TQIFRecordWriter::writeInvestmentLines(const TParsedTransaction &T, const QString &action, const QString &payee,
    const QString &memo, IQIFLineSink &sink) const
{
    writeField(sink, u'N', investmentRecordAction(action, T));
    writeNumber(sink, u'I', T.Price(), FSharesDecimals);
    writeNumber(sink, u'Q', T.Quantity(), FSharesDecimals);
    if (T.Commission() != 0)
        writeNumber(sink, u'O', T.Commission(), FSharesDecimals);
    if (memo != payee)
        writeField(sink, u'M', memo);
    writeField(sink, u'P', payee);
}

void TQIFRecordWriter::writeSplitLines(const TParsedTransaction &T, IQIFLineSink &sink) const
{
    const auto &parts = T.Split();
    qsizetype nonZeroParts = 0;
    for (const TParsedTransaction *part : parts) {
        if (part->SplitAmount() != 0)
            ++nonZeroParts;
    }
    // A single non-zero part is the whole transaction again: no split to write.
    if (nonZeroParts < 2)
        return;
    // An "E" line starts a new part unless the part before has no memo; the first part has
    // none before it.
    bool memoStartsAPart = true;
    for (const TParsedTransaction *part : parts) {
        const QString memo = TQIFWriter::Cleanup(part->Memo().left(MaxSplitMemoLength));
        const QString category = TQIFWriter::Cleanup(part->RawCategory().left(MaxSplitCategoryLength));
        writeField(sink, u'E', memo);
        // An importer starts a new part at an "S" line or at such an "E" line. A part that would
        // start neither way gets an empty "S" line: its amount would otherwise replace the
        // amount of the part before.
        if (category.isEmpty() && (memo.isEmpty() || !memoStartsAPart))
            sink.AddField(u'S', category);
        else
            writeField(sink, u'S', category);
        writeNumber(sink, u'$', part->SplitAmount(), FAmountDecimals);
        memoStartsAPart = !memo.isEmpty();
    }
}
