#pragma once

#include "model/StableTransactionIds.h"

#include <QString>
#include <QStringView>

#include <variant>

// A transaction's ID: the text its bank gave, or a stable ID made from its content. A made ID
// is held as its digest and occurrence number, not as text: a CSV statement of a million rows
// would otherwise hold a million ID strings. Either form is compared and hashed as its text,
// so a made ID equals a bank ID with the same characters.
class TTransactionId
{
public:
    // The characters of an ID without a heap allocation: a view of the bank's text, or the
    // characters of a made ID. Valid while the ID it was taken from is.
    class TChars
    {
    public:
        explicit TChars(QStringView bankId)
            : FBankId(bankId)
        {
        }
        explicit TChars(const TStableId &made)
            : FMade(made.Chars())
        {
        }

        QStringView Text() const { return FMade.isEmpty() ? FBankId : QStringView(FMade.constData(), FMade.size()); }

    private:
        QStringView FBankId;
        TStableId::TChars FMade;
    };

    TTransactionId() = default;
    explicit TTransactionId(QString bankId)
        : FValue(std::move(bankId))
    {
    }
    explicit TTransactionId(const TStableId &made)
        : FValue(made)
    {
    }

    bool isEmpty() const
    {
        const QString *bankId = std::get_if<QString>(&FValue);
        return bankId && bankId->isEmpty();
    }
    // Whether the ID was made, not given by the bank.
    bool IsMade() const { return std::holds_alternative<TStableId>(FValue); }
    TChars Chars() const
    {
        if (const QString *bankId = std::get_if<QString>(&FValue))
            return TChars(*bankId);
        return TChars(std::get<TStableId>(FValue));
    }
    QString Text() const;
    // Asks for the bank's text ahead of use (see TransactionPrefetch.h).
    void PrefetchText() const
    {
        if (const QString *bankId = std::get_if<QString>(&FValue))
            __builtin_prefetch(bankId->constData());
    }

    friend bool operator==(const TTransactionId &first, const TTransactionId &second)
    {
        return first.Chars().Text() == second.Chars().Text();
    }

private:
    std::variant<QString, TStableId> FValue;
};

std::size_t qHash(const TTransactionId &id, std::size_t seed = 0);
