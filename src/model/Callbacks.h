#pragma once

#include <functional>

class TParsedTransaction;

// Progress report from a reader. loadmode 0: reading starts (progress 0); 1: reading goes on,
// progress being a count the reader defines; 2: reading has ended, also after an error.
// Returning false asks the reader to stop.
using TLoadCallback = std::function<bool(int loadmode, int progress)>;

// Hands one finished transaction to the caller. The transaction stays owned by its account;
// the receiver only keeps a reference.
using TImportItemCallback = std::function<void(TParsedTransaction *)>;
