// The QIF reader on any text: the input is decoded as UTF-8 and split into lines as the
// workspace does; the accounts it creates are freed after each input.
#include "helpers/Clock.h"
#include "helpers/FormatSettings.h"
#include "helpers/TDateHelper.h"
#include "model/AccountRegistry.h"
#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"
#include "readers/TQIFReader.h"

#include <QLocale>

#include <cstdint>

namespace {

void startOnce()
{
    static const bool started = [] {
        SetFormatSettings(TFormatSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates), "UTF-8"));
        SetTodayProvider([] { return QDate(2026, 6, 15); });
        return true;
    }();
    (void)started;
    // Each input starts from the same date order.
    TDateHelper::Initialize();
}

void freeNewAccounts(size_t before)
{
    const std::list<TParsedAccount *> &accounts = AccountRegistry().Accounts();
    while (accounts.size() > before)
        delete accounts.back();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    startOnce();
    const TStatementLines lines
        = TStatementLines::FromText(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    const size_t accountsBefore = AccountRegistry().Accounts().size();
    int delivered = 0;
    const int completed = TQIFReader::ParseStrings(
        lines, [](int, int) { return true; },
        [&delivered](TParsedTransaction *transaction) {
            // Touch what a receiver reads, so that a dangling transaction shows up.
            if (transaction->Account() == nullptr || transaction->Row() <= 0)
                __builtin_trap();
            for (const TParsedTransaction *part : transaction->Split())
                (void)part->SplitAmount();
            ++delivered;
        },
        QString());
    if (delivered > completed)
        __builtin_trap();
    freeNewAccounts(accountsBefore);
    return 0;
}
