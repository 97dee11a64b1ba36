#pragma once

#include <QtGlobal>

#include <vector>

class TParsedTransaction;

// Checks a statement's running balances as a chain in the order the transactions happened:
// each row's balance is the balance of the row before it in time plus this row's amount. A
// missing, doubled or reordered row breaks the chain where it happened. Sums are kept in whole
// ten-thousandths, the smallest unit of every currency, so no rounding can break a chain.
class TRunningBalanceCheck
{
public:
    struct TResult
    {
        // False when the check could not be made: then nothing is to be said.
        bool Checked = false;
        bool Agrees = false;
        // Where the chain first breaks: the transaction's row, and the amount missing before it
        // (negative when a row too many came in), in ten-thousandths.
        int BreakRow = 0;
        qint64 Difference = 0;
    };

    static constexpr int UnitDecimals = 4;

    // `transactions`: one statement account's, in the order of the file, which may be oldest
    // or newest first. Checked only when every one has a running balance and there are at least
    // two.
    static TResult Check(const std::vector<const TParsedTransaction *> &transactions);
};
