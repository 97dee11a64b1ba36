#pragma once

#include <QString>

#include <string_view>

class TOFXMarkup;
class TParsedTransaction;

// One transaction of an investment statement. A purchase or sale of a security is written as
// the OFX aggregate of its kind (BUYSTOCK, SELLMF...), income and reinvested income as INCOME
// and REINVEST; everything else, a security's other events included, as a cash transaction
// (INVBANKTRAN) with the amount and the security's name in the memo.
class TOFXInvestmentRecord
{
public:
    TOFXInvestmentRecord() = delete;

    static void Write(const TParsedTransaction &transaction, QStringView fitId, TOFXMarkup &markup);
    // Written as INVBANKTRAN, which importers that follow the OFX DTD to the letter take only
    // after every other kind in a statement.
    static bool IsCashTransaction(const TParsedTransaction &transaction);

    // The security as OFX identifies it: the statement's own ID and its kind, or, without one,
    // the ticker (or else the name) as an ID of kind "OTHER".
    struct TSecurityId
    {
        QString UniqueId;
        QString Type;
    };
    static bool HasSecurity(const TParsedTransaction &transaction);
    static TSecurityId SecurityId(const TParsedTransaction &transaction);
    static void WriteSecurityId(const TSecurityId &id, TOFXMarkup &markup);
};
