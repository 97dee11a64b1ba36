#pragma once

#include <QString>
#include <QStringView>

#include <string_view>

class TParsedTransaction;

// How one transaction's fields are written in OFX.
class TOFXTransactionFields
{
public:
    TOFXTransactionFields() = delete;

    // The statement's own TRNTYPE when it is an OFX type that agrees with the amount's sign;
    // otherwise DEBIT for money out and CREDIT for money in.
    static std::string_view TransactionType(QStringView statedType, double amount);

    // A date as the day alone, "YYYYMMDD", so that no importer moves it into another day by its
    // time zone.
    static std::string DateText(double dayNumber);

    // "." as the decimal point, at least `minDecimals` and at most `maxDecimals` places, no
    // trailing zeros beyond the minimum.
    static std::string NumberText(double value, int minDecimals, int maxDecimals);
    static std::string AmountText(double value) { return NumberText(value, 2, 4); }

    // NAME holds at most 32 characters: the rest of a longer payee goes in front of the memo,
    // so nothing of it is lost.
    static constexpr qsizetype NameLength = 32;
    struct TNameAndMemo
    {
        QString Name;
        QString Memo;
    };
    static TNameAndMemo NameAndMemo(const QString &payee, const QString &memo);

    // The payee as the user mapped it, or as the statement gave it.
    static const QString &Payee(const TParsedTransaction &transaction);
};
