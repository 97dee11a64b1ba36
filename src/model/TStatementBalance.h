#pragma once

// A balance a statement states (the OFX LEDGERBAL or AVAILBAL): the amount and the day number
// it was taken on, 0 when the statement gives none.
struct TStatementBalance
{
    double Amount = 0;
    double AsOf = 0;
};
