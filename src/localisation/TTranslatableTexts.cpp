#include "localisation/TTranslatableTexts.h"

#include "helpers/AsciiText.h"
#include "localisation/TextIds.h"

#include <array>

namespace {

struct TBuiltInText
{
    TTextId Id;
    QStringView English;
};

using namespace TextIds;

// The program's own texts: what shows while no language file applies. Some differ from the
// built-in English language file ("DEBIT/CREDIT" there reads "Record Type").
constexpr std::array BuiltInTexts {
    TBuiltInText { ColumnRowNumber, u"Row #" },
    TBuiltInText { ColumnAccountName, u"Account Name" },
    TBuiltInText { ColumnDate, u"Date" },
    TBuiltInText { ColumnAmount, u"Amount" },
    TBuiltInText { ColumnDocNumber, u"Doc #" },
    TBuiltInText { ColumnRecordType, u"DEBIT/CREDIT" },
    TBuiltInText { ColumnAccountType, u"Account Type" },
    TBuiltInText { ColumnMemo, u"Memo" },
    TBuiltInText { ColumnCleared, u"Cleared" },
    TBuiltInText { ColumnAddress, u"Address" },
    TBuiltInText { ColumnCategory, u"Category" },
    TBuiltInText { ColumnReimburse, u"Reimburse" },
    TBuiltInText { ColumnInvestmentAction, u"Investment Action" },
    TBuiltInText { ColumnSecurityName, u"Security Name" },
    TBuiltInText { ColumnPrice, u"Price" },
    TBuiltInText { ColumnQuantityOfShares, u"Quantity of Shares" },
    TBuiltInText { ColumnCommission, u"Commission" },
    TBuiltInText { ColumnDeposit, u"Deposit" },
    TBuiltInText { ColumnWithdrawal, u"Withdrawal" },
    TBuiltInText { ColumnName, u"Name" },
    TBuiltInText { ColumnSplit1, u"Split 1" },
    TBuiltInText { ColumnSplit2, u"Split 2" },
    TBuiltInText { ColumnSplit3, u"Split 3" },
    TBuiltInText { ColumnSplit4, u"Split 4" },
    TBuiltInText { OpenDialogTitle, u"Select a transaction file(s)" },
    TBuiltInText { SaveDialogTitle, u"Save data to..." },
    TBuiltInText { AllFilesFilterName, u"All Files" },
    TBuiltInText { FileNamePlaceholder, u"Type a file name here or browse and load..." },
    TBuiltInText { StatusReading, u"Reading %1: %2 transactions" },
    TBuiltInText { StatusConvertedAndChecked, u"Converted %1 of %2 to %3 (total %4), read back and checked" },
    TBuiltInText { StatusConvertedNotChecked, u"Converted %1 of %2 to %3, but the file does not read back as written" },
    TBuiltInText { TransactionCountOne, u"1 transaction" },
    TBuiltInText { TransactionCountMany, u"%1 transactions" },
    TBuiltInText { AccountCountOne, u"1 account" },
    TBuiltInText { AccountCountMany, u"%1 accounts" },
    TBuiltInText { DateOrderSettled, u"Dates read as %1: %2 in row %3 settles it" },
    TBuiltInText { DateOrderRegional, u"Dates read as %1, your regional order: all fit both orders" },
    TBuiltInText { DateOrderKept, u"Dates read as %1, as before: all fit both orders" },
    TBuiltInText { DateOrderUnambiguous, u"Dates read as %1: no other reading" },
    TBuiltInText { DateOrderFixed, u"Dates read as the statements write them" },
    TBuiltInText { DateOrderMonthFirst, u"month/day/year" },
    TBuiltInText { DateOrderDayFirst, u"day/month/year" },
    TBuiltInText { DateOrderYearFirst, u"year/month/day" },
    TBuiltInText { ReadDatesAs, u"Read as %1" },
    TBuiltInText { RepeatsNoticeOne, u"1 repeated transaction (same bank ID in the same account) is marked below." },
    TBuiltInText {
        RepeatsNoticeMany, u"%1 repeated transactions (same bank ID in the same account) are marked below." },
    TBuiltInText { UntickRepeats, u"Untick the repeats" },
    TBuiltInText { MessageReadBackMismatch,
        u"The file was written, but reading it back does not give what was written:\n\n%1\n\nPlease do not "
        u"import it, and tell us about this statement." },
    TBuiltInText { ReadBackAccountLine, u"%1: %2 records written, %3 read back; amounts differ by %4" },
    TBuiltInText { MessageReadBackFailed, u"The file was written, but it could not be read back to check it." },
    TBuiltInText { MessageUpToDate, u"The application is up to date" },
    TBuiltInText { MessageUpdatesNotAvailable, u"Updates are not available at this moment" },
    TBuiltInText { MessageCannotSave, u"Cannot save to this file" },
    TBuiltInText { QuestionReplaceStatement,
        u"%1 is the statement you are converting. Replacing it with the converted transactions loses the "
        u"original.\n\nReplace the statement?" },
    // What was converted before, and the statements' balances.
    TBuiltInText { ConvertedBeforeNoticeOne, u"1 transaction was converted before (last on %2 to %3)" },
    TBuiltInText { ConvertedBeforeNoticeMany, u"%1 transactions were converted before (last on %2 to %3)" },
    TBuiltInText { TickConvertedAgain, u"Tick them again" },
    TBuiltInText { MessageMemorySetAside,
        u"The memory of converted transactions could not be read (%1). It was kept as %2, and a new one was "
        u"started." },
    TBuiltInText { MessageMemoryNotWritten,
        u"The converted transactions could not be remembered (%1). The conversion itself is complete." },
    TBuiltInText { MessageMemoryNotChanged, u"The memory of converted transactions could not be changed (%1)." },
    TBuiltInText { ForgetConvertedTitle, u"Forget converted transactions" },
    TBuiltInText { ForgetConvertedPrompt,
        u"Forget the transactions converted from which account? Forgotten ones arrive ticked the next time they "
        u"are loaded." },
    TBuiltInText { ForgetAllAccounts, u"All accounts" },
    TBuiltInText { ForgetAccountEntry, u"%1 (%2 transactions)" },
    TBuiltInText { ForgetNothingRemembered, u"No converted transactions are remembered." },
    TBuiltInText { StatusClosingBalance, u"%1: closing balance %2 on %3" },
    TBuiltInText { StatusClosingAndAvailableBalance, u"%1: closing balance %2 on %3, available %4" },
    TBuiltInText { StatusRunningBalancesAgree, u"Running balances agree for %1 of %2 accounts" },
    TBuiltInText { StatusRunningBalanceBreaks, u"Running balances of %1 break at row %2: %3 missing there" },
    TBuiltInText { HintAmountSign,
        u"Use Change +/- to reverse amount signs for whole file. Useful for credit card files with positive amounts "
        u"for expenses" },
    TBuiltInText { HintAccountType,
        u"Account Type is important as the account type from your file is used to show you existing accounts" },
    TBuiltInText { HintAccountName,
        u"Account Name on the QIF file must match the account name in the accounting software. Check the tutorial "
        u"for all details." },
    TBuiltInText {
        HintCleared, u"To set imported transactions as cleared, use the \"Mark transactions as cleared\" checkbox." },
    TBuiltInText { HintDateFormat,
        u"Quicken expects date format as MM/DD'YYYY, regardless of your system settings, and other software may "
        u"expect your system date format." },
    TBuiltInText { HintEncoding, u"For non-lating characters, use Encoding to save the file in expected codepage." },
    TBuiltInText { HintOpenAfter,
        u"Set \"Open After Save\" to open application handling converted files to start import right after the "
        u"conversion." },
    TBuiltInText { HintTarget,
        u"Accounting software has different expectactions for the same format. Choose correct application before "
        u"converting." },
    TBuiltInText { HintDefault,
        u"Hover your mouse over things that are not clear. Visit Help page to see a brief introduction about how the "
        u"process works" },
    TBuiltInText { MessageSaveLanguageFileFailed, u"Could not save the language file. Please select another location" },
    TBuiltInText { MessageReceivedResponse, u"Received response:" },
    TBuiltInText { MessageSendLanguageFileFailed, u"Unable to send the file.\nPlease send us the file by email (%s)" },
    TBuiltInText { QuestionSendLanguageFile,
        u"Would you like to send the language file to us to be included on the official release?" },
};

} // namespace

QString TTranslatableTexts::Text(const TTextId &id) { return CurrentTable().value(TableKey(id.Section, id.Key)); }

QString TTranslatableTexts::BuiltInText(const TTextId &id)
{
    return BuiltInTable().value(TableKey(id.Section, id.Key));
}

bool TTranslatableTexts::Assign(QStringView section, quint16 key, const QString &value)
{
    const auto text = CurrentTable().find(TableKey(section, key));
    if (text == CurrentTable().end())
        return false;
    *text = value;
    return true;
}

// Section names are ASCII window names matched without regard to case, as in language files.
QString TTranslatableTexts::TableKey(QStringView section, quint16 key)
{
    return AsciiLowerCase(section) + u'#' + QString::number(key);
}

const TTranslatableTexts::TTable &TTranslatableTexts::BuiltInTable()
{
    static const TTable table = [] {
        TTable built;
        for (const TBuiltInText &text : BuiltInTexts)
            built.insert(TableKey(text.Id.Section, text.Id.Key), text.English.toString());
        return built;
    }();
    return table;
}

TTranslatableTexts::TTable &TTranslatableTexts::CurrentTable()
{
    static TTable table = BuiltInTable();
    return table;
}
