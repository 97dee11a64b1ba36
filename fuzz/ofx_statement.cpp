// The load dispatch with an OFX file name on any text: the input is decoded as UTF-8 and split
// into lines as the workspace does; the accounts it creates are freed after each input. Inputs
// whose size is a multiple of seven stop the reading part-way through the progress callback.
#include "helpers/FormatSettings.h"
#include "model/AccountRegistry.h"
#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"
#include "readers/ParseStatementLines.h"

#include <QLocale>

#include <cmath>
#include <cstdint>

namespace {

void startOnce()
{
    static const bool started = [] {
        SetFormatSettings(TFormatSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates), "UTF-8"));
        return true;
    }();
    (void)started;
}

void freeNewAccounts(size_t before)
{
    const std::list<TParsedAccount *> &accounts = AccountRegistry().Accounts();
    while (accounts.size() > before)
        delete accounts.back();
}

// What a receiver reads of a transaction, so that a dangling or inconsistent one shows up.
void checkTransaction(const TParsedTransaction &t)
{
    if (t.Account() == nullptr || t.Row() <= 0)
        __builtin_trap();
    if (!(t.AmountIn() >= 0) || !(t.AmountOut() >= 0) || (t.AmountIn() != 0 && t.AmountOut() != 0))
        __builtin_trap();
    if (!std::isfinite(t.Date()) || !std::isfinite(t.Price()))
        __builtin_trap();
    (void)t.Payee().size();
    (void)t.Memo().size();
    (void)t.AccountName().size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    startOnce();
    const TStatementLines lines
        = TStatementLines::FromText(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    const size_t accountsBefore = AccountRegistry().Accounts().size();
    const long stopAfter = size % 7 == 0 ? long(size / 3) : -1;
    long progressCalls = 0;
    bool ended = false;
    int delivered = 0;
    const int kept = ParseStatementLines(
        lines, QStringLiteral("statement.ofx"),
        [&](int mode, int) {
            if (ended)
                __builtin_trap(); // nothing may follow the end report
            ended = mode == 2;
            return stopAfter < 0 || ++progressCalls <= stopAfter;
        },
        [&delivered](TParsedTransaction *t) {
            checkTransaction(*t);
            ++delivered;
        });
    if (!ended || delivered > kept || (stopAfter < 0 && delivered != kept))
        __builtin_trap();
    freeNewAccounts(accountsBefore);
    return 0;
}
