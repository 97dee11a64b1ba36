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
    // An amount: two to four places.
    static std::string AmountText(double value);

    // NAME holds at most 32 characters: the rest of a longer payee goes in front of the memo,
    // so nothing of it is lost.
    static constexpr qsizetype NameLength = 32;
    class TNameAndMemo
    {
    public:
        TNameAndMemo(QStringView name, QStringView memo, QString joinedMemo = {})
            : FName(name)
            , FMemo(memo)
            , FJoinedMemo(std::move(joinedMemo))
        {
        }
        QStringView Name() const { return FName; }
        QStringView Memo() const { return FJoinedMemo.isNull() ? FMemo : QStringView(FJoinedMemo); }

    private:
        QStringView FName;
        QStringView FMemo;
        // The rest of a long payee in front of the memo.
        QString FJoinedMemo;
    };
    // Views of the texts given, which must outlive the result.
    static TNameAndMemo NameAndMemo(const QString &payee, const QString &memo);

    // The payee as the user mapped it, or as the statement gave it.
    static const QString &Payee(const TParsedTransaction &transaction);
};
