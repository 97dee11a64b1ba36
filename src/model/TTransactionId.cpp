#include "model/TTransactionId.h"

#include <QHashFunctions>

bool TTransactionId::isEmpty() const
{
    const QString *bankId = std::get_if<QString>(&FValue);
    return bankId && bankId->isEmpty();
}

TTransactionId::TChars TTransactionId::Chars() const
{
    if (const QString *bankId = std::get_if<QString>(&FValue))
        return TChars(*bankId);
    return TChars(std::get<TStableId>(FValue));
}

QString TTransactionId::Text() const
{
    if (const QString *bankId = std::get_if<QString>(&FValue))
        return *bankId;
    return std::get<TStableId>(FValue).Text();
}

std::size_t qHash(const TTransactionId &id, std::size_t seed) { return qHash(id.Chars().Text(), seed); }
