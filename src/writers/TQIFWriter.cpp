#include "writers/TQIFWriter.h"

#include "model/TParsedTransaction.h"
#include "writers/TDecimalText.h"
#include "writers/TQIFDateText.h"
#include "writers/TQIFTargets.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr qsizetype MaxTextLength = 255;
constexpr qsizetype MaxSplitMemoLength = 64;
constexpr qsizetype MaxSplitCategoryLength = 40;

QString &classDateFormat()
{
    static QString pattern = QStringLiteral("MM/DD'YYYY");
    return pattern;
}

// The number settings of one call.
struct TNumberStyle
{
    QChar Separator;
    int AmountDecimals;
    int SharesDecimals;

    QString amount(double value) const { return TDecimalText::Format(value, AmountDecimals, Separator); }
    QString shares(double value) const { return TDecimalText::Format(value, SharesDecimals, Separator); }
};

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
    if (T.RawCategory().compare(QLatin1StringView("TRANSFER"), Qt::CaseInsensitive) == 0)
        return transferAccount(payee);
    // Importers read "," and "." in a category as separators of their own.
    QString category = T.RawJustCategory().left(MaxTextLength);
    category.remove(u',');
    category.remove(u'.');
    return category;
}

QString investmentRecordAction(const QString &action, const TParsedTransaction &T)
{
    if (action == QLatin1StringView("BUY")
        && T.Memo().compare(QLatin1StringView("CHANGE IN MARKET VALUE"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("ReinvDiv");
    if (action == QLatin1StringView("INTEREST INCOME"))
        return QStringLiteral("INTINC");
    return action;
}

void appendSplitLines(QStringList &lines, const TParsedTransaction &T, const TNumberStyle &numbers)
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
    for (const TParsedTransaction *part : parts) {
        TQIFWriter::TransactionItemToQIF(lines, u'E', TQIFWriter::Cleanup(part->Memo().left(MaxSplitMemoLength)));
        TQIFWriter::TransactionItemToQIF(
            lines, u'S', TQIFWriter::Cleanup(part->RawCategory().left(MaxSplitCategoryLength)));
        TQIFWriter::TransactionItemToQIF(lines, u'$', numbers.amount(part->SplitAmount()));
    }
}

} // namespace

QStringList &TQIFWriter::TransactionToQIF(TParsedTransaction &T, QStringList &QIFLines, bool QIFDecimalComma,
    int AmountDecimals, int SharesDecimals, bool AlwaysMarkCleared, std::uint8_t QIFTarget)
{
    QIFLines.clear();
    const TNumberStyle numbers { QIFDecimalComma ? u',' : u'.', AmountDecimals, SharesDecimals };
    const QString targetPattern = OutputDateFormatForTarget(QIFTarget);
    TransactionItemToQIF(
        QIFLines, u'D', TQIFDateText::Format(T.Date(), targetPattern.isEmpty() ? DateFormat() : targetPattern));

    const QString action = GetInvestmentAction(T.InvestmentAction());
    if (T.Reference().contains(u'+')) {
        QString reference = T.Reference();
        T.SetReference(reference.remove(u'+'));
    }

    const bool tradesShares = !T.SecurityName().isEmpty() && T.Quantity() != 0;
    if (!tradesShares)
        TransactionItemToQIF(QIFLines, u'N', T.CheckNum());
    // A purchase is money spent on shares; the importer expects it as a positive total.
    const bool isPurchase = tradesShares && action == QLatin1StringView("BUY");
    TransactionItemToQIF(QIFLines, u'T', numbers.amount(isPurchase ? std::fabs(T.Amount()) : T.Amount()));
    TransactionItemToQIF(QIFLines, u'A', T.Address());

    const QString payee = Cleanup(T.MappedPayee().left(MaxTextLength));
    const QString memo = Cleanup(T.Memo().left(MaxTextLength));
    TransactionItemToQIF(QIFLines, u'L', categoryText(T, payee));
    if (TQIFTargets::Info(QIFTarget).WritesClearedLine)
        TransactionItemToQIF(QIFLines, u'C', AlwaysMarkCleared ? QStringLiteral("*") : T.Cleared());
    TransactionItemToQIF(QIFLines, u'F', T.Reimbursed());

    const QString securityName = T.SecurityName().trimmed();
    if (!securityName.isEmpty()) {
        TransactionItemToQIF(QIFLines, u'Y', securityName);
        TransactionItemToQIF(QIFLines, u'N', investmentRecordAction(action, T));
        TransactionItemToQIF(QIFLines, u'I', numbers.shares(T.Price()));
        TransactionItemToQIF(QIFLines, u'Q', numbers.shares(T.Quantity()));
        if (T.Commission() != 0)
            TransactionItemToQIF(QIFLines, u'O', numbers.shares(T.Commission()));
        if (memo != payee)
            TransactionItemToQIF(QIFLines, u'M', memo);
        TransactionItemToQIF(QIFLines, u'P', payee);
    } else {
        if (action == QLatin1StringView("REMINDER"))
            TransactionItemToQIF(QIFLines, u'N', action);
        TransactionItemToQIF(QIFLines, u'M', memo);
        TransactionItemToQIF(QIFLines, u'P', payee);
    }

    appendSplitLines(QIFLines, T, numbers);
    QIFLines << QStringLiteral("^");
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
    QString line(1 + QIFValue.size(), Qt::Uninitialized);
    QChar *out = line.data();
    *out = QIFType;
    std::transform(
        QIFValue.begin(), QIFValue.end(), out + 1, [](QChar c) { return c == u'\r' || c == u'\n' ? QChar(u' ') : c; });
    return line;
}

QString TQIFWriter::Cleanup(QString text)
{
    const auto isQIFSyntax = [](QChar c) { return c == u'*' || c == u'!' || c == u'\''; };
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
    const QString action = RawAction.trimmed().toUpper();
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
