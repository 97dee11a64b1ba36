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
    };

    // Null entries and split parts are skipped; an account without a type of its own is of
    // the default account type.
    TOFXStatementPlan(std::span<TParsedTransaction *const> transactions, const QString &defaultAccountType);

    const std::vector<TStatement> &Statements() const { return FStatements; }

    static TKind KindOf(const TParsedAccount *account, const QString &defaultAccountType);

private:
    std::vector<TStatement> FStatements;
};
