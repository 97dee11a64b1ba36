#pragma once

#include "writers/TQIFAccountHeader.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>

class TParsedAccount;
class TParsedTransaction;

// Writes transactions as QIF records shaped for one target program. Never instantiated; the
// only state is the date pattern for targets without a pattern of their own.
class TQIFWriter
{
public:
    TQIFWriter() = delete;

    // Clears QIFLines, fills it with the one record of T (closed by "^") and returns it.
    // Removes every "+" from T's reference, which T keeps.
    static QStringList &TransactionToQIF(TParsedTransaction &T, QStringList &QIFLines, bool QIFDecimalComma,
        int AmountDecimals, int SharesDecimals, bool AlwaysMarkCleared, std::uint8_t QIFTarget);

    // Appends the field line of the value; an empty value writes no line at all.
    static void TransactionItemToQIF(QStringList &QIFLines, QChar QIFType, const QString &QIFValue);

    // The field letter followed by the value. A line break inside the value (a multi-line memo)
    // becomes a space: it would otherwise end the field and start a bogus one.
    static QString FieldLine(QChar QIFType, QStringView QIFValue);
    // The same line written to out, which has room for FieldLineLength characters; returns
    // the end of the line.
    static QChar *WriteFieldLine(QChar QIFType, QStringView QIFValue, QChar *out);
    static qsizetype FieldLineLength(QStringView QIFValue) { return 1 + QIFValue.size(); }
    // What a character of a value becomes in its field line.
    static QChar FieldCharacter(QChar c) { return c == u'\r' || c == u'\n' ? QChar(u' ') : c; }

    // Characters that importers take as QIF syntax: "*" becomes "-", "!" ".", "'" a space.
    static QString Cleanup(QString text);

    // Trimmed and upper-cased; every kind of purchase ("BUYSTOCK", "BUYMF"...) is "BUY" and
    // every kind of sale "SELL", except the cash-transfer forms "BUYX" and "SELLX".
    static QString GetInvestmentAction(const QString &RawAction);

    // The pattern for targets without a fixed one; "MM/DD'YYYY" until first set.
    static void SetDateFormat(const QString &pattern);
    static QString DateFormat();

    // The target's own date pattern, or empty when it takes the pattern of SetDateFormat.
    static QString OutputDateFormatForTarget(std::uint8_t QIFTarget);
    // The pattern a file for the target is written with: its own, or the one of SetDateFormat.
    static QString DatePatternForTarget(std::uint8_t QIFTarget);

    static QString QIFAccountType(const QString &RawType, const QString &DefaultAccountType)
    {
        return TQIFAccountHeader::QIFAccountType(RawType, DefaultAccountType);
    }

    static QStringList &QIFAccountInfo(const TParsedAccount *A, QStringList &QIFLines, QStringList &AccountLines,
        const QString &DefaultAccountType, const QString &DefaultAccountLabel, std::uint8_t QIFTarget)
    {
        return TQIFAccountHeader::QIFAccountInfo(
            A, QIFLines, AccountLines, DefaultAccountType, DefaultAccountLabel, QIFTarget);
    }
};
