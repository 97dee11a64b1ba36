// A mapping profile and a CSV statement together: the input is a profile text, a line holding
// only "----", and the statement's bytes. Profiles that are refused end the input; the
// accounts a reading creates are freed after each input.
#include "helpers/Clock.h"
#include "helpers/DayNumber.h"
#include "helpers/FormatSettings.h"
#include "helpers/TDateHelper.h"
#include "model/AccountRegistry.h"
#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"
#include "readers/TCSVReader.h"
#include "readers/TCsvAutoDetect.h"
#include "readers/TCsvProfileParser.h"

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
    TDateHelper::Initialize();
}

void freeNewAccounts(size_t before)
{
    const std::list<TParsedAccount *> &accounts = AccountRegistry().Accounts();
    while (accounts.size() > before)
        delete accounts.back();
}

void readWith(const TCsvProfile &profile, const QByteArray &csv)
{
    int delivered = 0;
    const TCsvReadResult result = TCSVReader::Read(
        csv, profile, [](int, int) { return true; },
        [&delivered](TParsedTransaction *transaction) {
            // Touch what a receiver reads, so that a dangling transaction shows up.
            if (transaction->Account() == nullptr || transaction->Row() != delivered + 1)
                __builtin_trap();
            (void)DateFromDayNumber(transaction->Date());
            ++delivered;
        });
    if (result.Count != delivered || (!result.Succeeded() && delivered != 0))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    startOnce();
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype separator = input.indexOf("\n----\n");
    const size_t accountsBefore = AccountRegistry().Accounts().size();
    TCsvProfile profile;
    TCsvProblem problem;
    if (separator < 0) {
        // Without a profile, the statement goes through detection.
        QString reason;
        if (TCsvAutoDetect::Detect(input, profile, reason))
            readWith(profile, input);
    } else if (TCsvProfileParser::Parse(
                   QString::fromUtf8(input.first(separator)), QStringLiteral("fuzz.csvmap"), profile, problem)) {
        readWith(profile, input.sliced(separator + 6));
    }
    freeNewAccounts(accountsBefore);
    return 0;
}
