/*
 * Gives an ID's text and hashes both forms by their characters, matching operator== on text.
 */
#include "model/TTransactionId.h"

#include <QHashFunctions>

QString TTransactionId::Text() const
{
    if (const QString *bankId = std::get_if<QString>(&FValue))
        return *bankId;
    return std::get<TStableId>(FValue).Text();
}

std::size_t qHash(const TTransactionId &id, std::size_t seed) { return qHash(id.Chars().Text(), seed); }
