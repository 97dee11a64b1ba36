#pragma once

#include "helpers/TSharedTexts.h"
#include "readers/TOFXTagTable.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <memory>

class TParsedTransaction;

// The element texts of the transaction being read, turned into a TParsedTransaction when the
// transaction ends.
class TOFXTransactionTexts
{
public:
    // Keeps the value when the tag is one a transaction is made from; a later value replaces
    // an earlier one.
    void Collect(TOFXTag tag, QStringView value);
    // Clears the element texts; the investment action stays until the next transaction starts.
    void Clear();
    void SetInvestmentAction(const QString &action) { FInvestmentAction = action; }

    // Sets each field whose text is not empty; a transaction with no text at all stays
    // untouched.
    std::unique_ptr<TParsedTransaction> CreateTransaction() const;

private:
    enum TText
    {
        ttType,
        ttPosted,
        ttUser,
        ttSettle,
        ttTrade,
        ttAmount,
        ttFitId,
        ttName,
        ttMemo,
        ttCheckNum,
        ttUniqueId,
        ttUniqueIdType,
        ttUnits,
        ttUnitPrice,
        ttCommission,
        ttCount,
        ttNone = ttCount,
    };
    static_assert(ttCount <= 32, "FCollected has one bit per text");

    static TText textFor(TOFXTag tag);
    // "&amp;" in any letter case becomes "&".
    static void unescapeAmpersands(QString &text);
    static bool isReadAsNumber(TText text);
    const QString &dateText() const;

    std::array<QString, ttCount> FTexts;
    std::uint32_t FCollected = 0; // one bit per text that may be non-empty
    QString FInvestmentAction;
    // A statement uses a handful of transaction kinds: their texts are shared, not copied for
    // every transaction.
    TSharedTexts FTransactionTypes { 32 };
};
