#pragma once

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

class TParsedAccount;
class TParsedTransaction;

// The statements of an OFX file: one per account, in the order OFX puts its message sets
// (bank, then card, then investment accounts), each account where its first transaction
// stands among them, with its transactions in the order given.
//
// Also what else the file needs to know of every transaction before its first byte, learnt in
// the same walk over them: a large statement's time goes mostly into reaching its
// transactions in memory, so each walk saved counts.
class TOFXStatementPlan
{
public:
    enum class TKind : std::uint8_t
    {
        Bank,
        Card,
        Investment
    };

    struct TStatement
    {
        TKind Kind = TKind::Bank;
        const TParsedAccount *Account = nullptr;
        std::vector<TParsedTransaction *> Transactions;
        // The first and last day posted.
        double Start = 0;
        double End = 0;
        // By transaction: TOFXTransactionIds::IdHash.
        std::vector<std::uint64_t> IdHashes;
    };

    // Null entries and split parts are skipped; an account without a type of its own is of
    // the default account type. With `checkTexts`, tells whether code page 1252 holds the
    // transactions' texts.
    TOFXStatementPlan(
        std::span<TParsedTransaction *const> transactions, const QString &defaultAccountType, bool checkTexts = false);

    const std::vector<TStatement> &Statements() const { return FStatements; }
    // Whether code page 1252 holds every text written of each transaction (payee, memo, ID,
    // check number, security name); false when the texts were not checked.
    bool TextsFitWindows1252() const { return FTextsFitWindows1252; }

    static TKind KindOf(const TParsedAccount *account, const QString &defaultAccountType);

private:
    std::vector<TStatement> FStatements;
    bool FTextsFitWindows1252 = false;
};
