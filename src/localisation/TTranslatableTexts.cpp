/*
 * Maps each translatable text, named by window section and key, to its wording in two tables kept
 * in function-local statics: a built-in one filled once from the constant list below, and a
 * current one that starts as a copy of it and is what Text reads. Assign rewrites single entries
 * of the current table, so a language file can only change texts the list already has, while Ids
 * walks the list itself for callers that must visit every text. Wordings are stored as written,
 * placeholders such as %1 included, and nothing here fills them in. Assigning BuiltInTable back to
 * CurrentTable undoes every translation at once, and the short month names are kept beside the
 * tables in the same way.
 */
#include "localisation/TTranslatableTexts.h"

#include "helpers/AsciiText.h"
#include "localisation/TextIds.h"

#include <array>

namespace {

// Pairs an id with its English wording; both members are literal types, so the whole list below
// can be a constexpr array fixed at compile time, with no allocation until BuiltInTable converts
// it.
struct TBuiltInText
{
    // Taken from the TextIds constants, so the section and key here are exactly what Text,
    // BuiltInText and Assign are later called with.
    TTextId Id;
    // A view over a string literal, which has static storage, so the view stays valid for the
    // program's whole run; it is copied into a QString only when the built-in table is filled.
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
    TBuiltInText { ColumnSecurityId, u"Security ID" },
    TBuiltInText { ColumnTicker, u"Ticker" },
    TBuiltInText { ColumnSplitCategory, u"Split Category %1" },
    TBuiltInText { ColumnSplitNumbered, u"Split %1" },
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
    TBuiltInText { FilterStatements, u"Bank statements" },
    TBuiltInText { FilterOfx, u"OFX statements" },
    TBuiltInText { FilterQfx, u"Quicken Web Connect" },
    TBuiltInText { FilterQbo, u"QuickBooks Web Connect" },
    TBuiltInText { FilterQif, u"QIF files" },
    TBuiltInText { FilterCsv, u"CSV statements" },
    TBuiltInText { FilterTsv, u"Tab-separated statements" },
    TBuiltInText { FilterTxt, u"Text statements (QIF or CSV)" },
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
    TBuiltInText { RepeatsUntickedOne, u"1 repeated transaction was unticked; its first occurrence stays ticked." },
    TBuiltInText {
        RepeatsUntickedMany, u"%1 repeated transactions were unticked; their first occurrences stay ticked." },
    TBuiltInText { RepeatOfRow, u"Repeats row %1: the same bank ID in the same account" },
    TBuiltInText { FirstOfRepeated, u"First occurrence of a bank ID that other rows repeat" },
    TBuiltInText { MessageReadBackMismatch,
        u"The file was written, but reading it back does not give what was written:\n\n%1\n\nPlease do not "
        u"import it, and tell us about this statement." },
    TBuiltInText { ReadBackAccountLine, u"%1: %2 records written, %3 read back; amounts differ by %4" },
    TBuiltInText { MessageReadBackFailed, u"The file was written, but it could not be read back to check it." },
    TBuiltInText { MessageUpToDate, u"The application is up to date" },
    TBuiltInText { MessageUpdatesNotAvailable, u"Updates are not available at this moment" },
    TBuiltInText { MessageCannotSave, u"Cannot save to this file" },
    TBuiltInText { MessageCannotOpen, u"%1 could not be opened: this desktop has no program set up to open it." },
    TBuiltInText { MessageUpdateServerUnreachable,
        u"Could not check for updates: %1 did not answer. Check the network connection and try again." },
    TBuiltInText { QuestionReplaceStatement,
        u"%1 is the statement you are converting. Replacing it with the converted transactions loses the "
        u"original.\n\nReplace the statement?" },
    // Writing the OFX family.
    TBuiltInText { StatusBalanceLeftOut,
        u"No closing balance for %1: the file has no LEDGERBAL, and the importer shows no balance." },
    TBuiltInText { StatusInstitutionMissing, u"The %2 file has no %1: the importer may refuse it." },
    TBuiltInText { MessageInstitutionNoAccount,
        u"The institution fields need the ID of the account they belong to. Fill in the account ID." },
    TBuiltInText { MessageInstitutionBidNotNumber,
        u"INTU.BID must be a number, such as 3000. Copy it from a file your bank gave you for this account." },
    TBuiltInText { QuestionClosingBalance,
        u"The statement of %1 states no closing balance. Enter the balance after its last transaction, or "
        u"leave the box empty to write the file without one." },
    TBuiltInText { ClosingBalanceTitle, u"Closing balance" },
    // CSV statements and their mapping profiles.
    TBuiltInText { CsvProblemAtLine, u"%1, line %2: %3" },
    TBuiltInText { CsvProblemInFile, u"%1: %2" },
    TBuiltInText { CsvUnknownSection, u"unknown section [%1]" },
    TBuiltInText { CsvUnknownKey, u"unknown key %1 in [%2]" },
    TBuiltInText { CsvNotKeyValue, u"neither a [section], a key = value nor a # comment" },
    TBuiltInText { CsvKeyOutsideSection, u"%1 stands before any [section]" },
    TBuiltInText { CsvBadValue, u"%1 cannot be '%2'" },
    TBuiltInText { CsvBadPattern, u"'%1' is not a valid regular expression: %2" },
    TBuiltInText { CsvNoFormat, u"Format = 1 is missing in [Profile]" },
    TBuiltInText { CsvCannotRead, u"the file cannot be read" },
    TBuiltInText { CsvMissingColumn, u"the file has no column %1 for %2" },
    TBuiltInText { CsvTestFailed, u"the test row reads as %1, expected %2" },
    TBuiltInText { CsvRowNotDate, u"'%1' is not a date in %2" },
    TBuiltInText { CsvRowNotAmount, u"'%1' is not an amount" },
    TBuiltInText { CsvRowInAndOut, u"both '%1' in and '%2' out are given" },
    TBuiltInText { CsvRowUnknownIndicator, u"'%1' is in neither OutWhen nor InWhen" },
    TBuiltInText { CsvRowProblem, u"row %1: %2\n    %3" },
    TBuiltInText { CsvNoHeader, u"no header line found" },
    TBuiltInText { CsvNoProfileFits, u"no profile fits and the columns cannot be told apart: %1" },
    TBuiltInText { CsvDetectNoDate, u"no column holds only dates" },
    TBuiltInText { CsvDetectNoAmount, u"no column holds only amounts" },
    TBuiltInText { CsvDetectManyAmounts, u"more than one column could be the amount" },
    TBuiltInText { CsvDetectNoPayee, u"no column holds the payee" },
    TBuiltInText { CsvDetectNoRows, u"no data rows" },
    TBuiltInText { CsvRowNotDateAuto, u"'%1' is not a date" },
    TBuiltInText { CsvTestUnreadable, u"the test row cannot be read: %1" },
    TBuiltInText { CsvRowsLeftOut, u"%1 rows could not be read and were left out" },
    TBuiltInText { CsvMappingTitle, u"CSV Mapping: %1" },
    TBuiltInText { CsvMappingRawLines, u"Lines of the file" },
    TBuiltInText { CsvMappingSkipLines, u"Lines above the header" },
    TBuiltInText { CsvMappingDate, u"Date" },
    TBuiltInText { CsvMappingAmount, u"Amount" },
    TBuiltInText { CsvMappingIn, u"Money in" },
    TBuiltInText { CsvMappingOut, u"Money out" },
    TBuiltInText { CsvMappingPayee, u"Payee" },
    TBuiltInText { CsvMappingMemo, u"Memo" },
    TBuiltInText { CsvMappingDateFormat, u"Date format" },
    TBuiltInText { CsvMappingDecimalMark, u"Decimal mark" },
    TBuiltInText { CsvMappingSignMode, u"Amounts" },
    TBuiltInText { CsvMappingSigned, u"one column with signs" },
    TBuiltInText { CsvMappingInOut, u"money in and out in two columns" },
    TBuiltInText { CsvMappingPreview, u"Rows as they will be read" },
    TBuiltInText { CsvMappingRow, u"Row" },
    TBuiltInText { CsvMappingProblem, u"Problem" },
    TBuiltInText { CsvMappingSave, u"Save as profile" },
    TBuiltInText { CsvMappingCancel, u"Cancel" },
    TBuiltInText { CsvMappingProfileName, u"Name of the profile:" },
    TBuiltInText { CsvMappingAllRead, u"Every row shown can be read." },
    TBuiltInText { CsvMappingAuto, u"auto" },
    TBuiltInText { CsvMappingEndAtBlank, u"The data ends at the first empty line" },
    TBuiltInText { CsvMappingIndicatorMode, u"a column says in or out" },
    TBuiltInText { CsvMappingIndicator, u"In or out column" },
    TBuiltInText { CsvMappingOutWhen, u"Out when it says" },
    TBuiltInText { CsvMappingInWhen, u"In when it says" },
    TBuiltInText { CsvMappingWordsHint, u"values separated by |" },
    TBuiltInText { CsvMappingChooseColumn, u"Choose a column for \"%1\"." },
    TBuiltInText { CaptionCsvProfiles, u"CSV Profiles..." },
    TBuiltInText { CsvProfilesTitle, u"CSV Profiles" },
    TBuiltInText { CsvProfilesIntro,
        u"A CSV statement is read with the first of these profiles that fits it. To change a built-in "
        u"profile, copy it to your profiles and edit the copy: yours are tried first." },
    TBuiltInText { CsvProfileBuiltIn, u"%1 (built in)" },
    TBuiltInText { CsvProfileYours, u"%1 (yours)" },
    TBuiltInText { CsvProfilesCopy, u"Copy to my profiles" },
    TBuiltInText { CsvProfilesOpenFolder, u"Open my profiles folder" },
    TBuiltInText { CsvProfilesClose, u"Close" },
    TBuiltInText { CsvProfileCopied, u"Copied to %1" },
    TBuiltInText { QuestionReplaceProfile, u"%1 is already in your profiles folder, %2.\n\nReplace it?" },
    // What went wrong with a statement, a conversion's date pattern or a save.
    TBuiltInText { ReadBackWrongDatesLine, u"%1: %2 dates read back as other days" },
    TBuiltInText { MessageDatePatternNotADate,
        u"The date format \"%1\" does not name the day, the month and the year (D or DD, M or MM, YY or YYYY), "
        u"as DD/MM/YYYY does." },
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
    TBuiltInText {
        MessageDatePatternSetting, u"Choose another one in the Dates box (stored as the setting DateFormat)." },
    TBuiltInText { StatusFileEmpty, u"%1 is empty: there is nothing to read in it." },
    TBuiltInText { StatusFileBinary, u"%1 is not a statement: it holds binary data, such as a picture or a document." },
    TBuiltInText { StatusFileNoTransactions, u"%1 holds no transactions." },
    TBuiltInText { StatusFileEndsEarly,
        u"%1 ends early after %2 transactions: the rest of the statement is missing from the file." },
    TBuiltInText { StatusFileUnreadable, u"%1 cannot be read." },
    TBuiltInText { MessageNothingLoaded, u"There is nothing to convert: no transactions are loaded." },
    TBuiltInText { MessageNothingTicked, u"There is nothing to convert: no row is ticked." },
    TBuiltInText { MessageCannotSaveBecause, u"Cannot save to %1: %2" },
    TBuiltInText { HintAccountTypeOwn,
        u"Account Type applies only to accounts whose statement does not give a type (QIF files without one); "
        u"OFX, QFX and QBO statements give their own." },
    TBuiltInText { HintAccountNameOwn,
        u"Account Name applies only to accounts whose statement does not name them. It must match the account name "
        u"in the accounting software." },
    TBuiltInText { AccountTypesFromStatements,
        u"The loaded statements give their own account types: Account Type applies only where one does not." },
    TBuiltInText { AccountNamesFromStatements,
        u"The loaded statements name their own accounts: Account Name applies only where one does not." },
    TBuiltInText { HintAmountSign,
        u"Use Change + / - to reverse amount signs for whole file. Useful for credit card files with positive amounts "
        u"for expenses" },
    TBuiltInText { HintCleared,
        u"To set imported transactions as cleared, use the \"Mark All Transactions as cleared\" checkbox." },
    TBuiltInText { HintDateFormat,
        u"Quicken expects date format as MM/DD'YYYY, regardless of your system settings, and other software may "
        u"expect your system date format." },
    TBuiltInText { HintEncoding, u"For non-Latin characters, use Encoding to save the file in expected codepage." },
    TBuiltInText { HintOpenAfter,
        u"Set \"Open after conversion\" to open application handling converted files to start import right after the "
        u"conversion." },
    TBuiltInText { HintTarget,
        u"Accounting software has different expectations for the same format. Choose correct application before "
        u"converting." },
    TBuiltInText { HintBrowse,
        u"Type the statement's file name in the box and press Enter, or press Browse to choose one or more "
        u"statements (OFX, QFX, QBO or QIF) to load." },
    TBuiltInText { HintConvert,
        u"Convert writes the ticked transactions to a file for the program chosen as Target, then reads the file "
        u"back to check it." },
    TBuiltInText {
        HintSelectAll, u"Select All ticks or unticks every transaction. Only ticked transactions are converted." },
    TBuiltInText { HintGrid,
        u"Tick the transactions to convert. Double-click a row, or press Enter on it, to change the sign of its "
        u"amount. Click a column header to sort; right-click it to show or hide columns." },
    TBuiltInText { HintSource, u"Source shows the statement as it was read, to check what the bank sent." },
    TBuiltInText { HintPayeeMapping,
        u"Payee Mapping renames payees in the converted file: one rule per line, such as AMAZON*=Amazon." },
    TBuiltInText { HintDecimals,
        u"Decimals sets how many decimal places amounts and share quantities get, and whether the decimal mark is a "
        u"dot or a comma." },
    TBuiltInText { HintTabs,
        u"Transactions shows the rows to convert, Source the statement as it was read, and Payee Mapping the rules "
        u"that rename payees." },
    TBuiltInText { HintDefault,
        u"Hover your mouse over things that are not clear. Visit Help page to see a brief introduction about how the "
        u"process works" },
    // Captions of the menus and the output settings column.
    TBuiltInText { CaptionAbout, u"About" },
    TBuiltInText { CaptionForgetConverted, u"Forget converted transactions..." },
    TBuiltInText { CaptionOutputFormat, u"Format:" },
    TBuiltInText { CaptionAccountName, u"Account Name:" },
    TBuiltInText { CaptionMarkAllCleared, u"Mark All Transactions as cleared" },
    TBuiltInText { CaptionEncoding, u"Encoding:" },
    TBuiltInText { CaptionDateFormat, u"Dates:" },
    TBuiltInText { CaptionOfxVersion, u"OFX version:" },
    TBuiltInText { CaptionInstitution, u"QFX / QBO institution" },
    TBuiltInText { CaptionInstitutionAccount, u"Account ID:" },
    TBuiltInText { CaptionPayeeMappingForms, u"Supported forms for \"original\": Payee, Payee*, *Payee, *Payee*" },
    TBuiltInText { ColumnPayeeOriginal, u"Original" },
    TBuiltInText { ColumnPayeeNewValue, u"New value" },
    TBuiltInText { AccountTypeBank, u"Bank" },
    TBuiltInText { AccountTypeCash, u"Cash" },
    TBuiltInText { AccountTypeCreditCard, u"CCard" },
    TBuiltInText { AccountTypeInvestment, u"Invst" },
    TBuiltInText { EncodingWestern, u"Western" },
    TBuiltInText { EncodingJapanese, u"Japanese" },
    TBuiltInText { EncodingHebrew, u"Hebrew" },
    TBuiltInText { TargetQuicken2018PC, u"Quicken 2018 for PC" },
    TBuiltInText { TargetQuicken2017PC, u"Quicken 2017 for PC" },
    TBuiltInText { TargetQuicken2015PC, u"Quicken 2015-16 for PC" },
    TBuiltInText { TargetQuicken2014, u"Quicken 2014 or earlier" },
    TBuiltInText { TargetMoneyOrOther, u"MS Money or other" },
    TBuiltInText { TargetQuicken2007Mac, u"Quicken 2007 for Mac" },
    TBuiltInText { TargetOldMoneyNonUs, u"old MS Money non US" },
    TBuiltInText { TargetQuickenFrench2015, u"Quicken French 2015-16" },
    TBuiltInText { TargetQuickenFrenchBefore2015, u"Quicken French before 2015-16" },
    // The notice of a first start, in the wording users have always been shown, slips included.
    TBuiltInText { FirstNoticeHeading, u"IMPORTANT! Please read below." },
    TBuiltInText { FirstNoticeIntroduction, u"Before converting, make sure to set the following:" },
    TBuiltInText { FirstNoticeTarget,
        u"- QIF Target - select the application you would like to import into, if not listed select \"MS Money or "
        u"other\"" },
    TBuiltInText { FirstNoticeDateFormat, u"- For the \"MS Money or other\" set required date format" },
    TBuiltInText {
        FirstNoticeBackup, u"- Backup your Quicken or other accounting software data file before importing" },
    TBuiltInText { CaptionOpenGuide, u"Open guide" },
    TBuiltInText { CaptionFirstNoticeOk, u"Ok" },
    TBuiltInText { AboutVersion, u"Version %1" },
    TBuiltInText { CaptionAboutOk, u"OK" },
    TBuiltInText { CaptionBasedOn, u"Based on:" },
    TBuiltInText { SaveLanguageFileTitle, u"Save the language file" },
    TBuiltInText { SelfUpdatePackageManagerNote,
        u"This copy of Vantelo came with the system's package manager, which brings the new version too. It is also "
        u"on the download page." },
    TBuiltInText { MessageSaveLanguageFileFailed, u"Could not save the language file. Please select another location" },
    TBuiltInText { MessageReceivedResponse, u"Received response:" },
    TBuiltInText { MessageSendLanguageFileFailed, u"Unable to send the file.\nPlease send us the file by email (%s)" },
    TBuiltInText {
        QuestionDiscardTranslations, u"The translations you typed are not saved. Close the editor and lose them?" },
    TBuiltInText { QuestionSendLanguageFile,
        u"Would you like to send the language file to us to be included on the official release?" },
};

} // namespace

// Looks the id up in the current table, so it gives a language file's wording once Assign has set
// it and the English one before that. An id that is not in the list gives an empty QString,
// because value() yields a default-constructed string for a key the table lacks; the first call
// from anywhere also builds both tables, so no call has to come before it.
QString TTranslatableTexts::Text(const TTextId &id) { return CurrentTable().value(TableKey(id.Section, id.Key)); }

// Same lookup in the table that is never changed after it is built, so it gives the English
// wording even while a language is applied; an id not in the list again gives an empty QString.
QString TTranslatableTexts::BuiltInText(const TTextId &id)
{
    return BuiltInTable().value(TableKey(id.Section, id.Key));
}

// Lists the id of every text, including texts no language file has assigned, for callers that must
// visit all texts rather than look one up.
std::vector<TTextId> TTranslatableTexts::Ids()
{
    std::vector<TTextId> ids;
    // The count is known at compile time, so one allocation holds all ids and push_back never
    // reallocates.
    ids.reserve(BuiltInTexts.size());
    // Reading the list rather than a table keeps the order in which the texts are written below.
    for (const TBuiltInText &text : BuiltInTexts)
        ids.push_back(text.Id);
    return ids;
}

// Replaces the current wording of the text named by section and key with a value read from a
// language file; the section goes through TableKey, so its case does not matter.
bool TTranslatableTexts::Assign(QStringView section, quint16 key, const QString &value)
{
    // find rather than insert or operator[]: a section or key the list does not hold must not
    // create a new entry, so a language file can only change texts the program already has.
    const auto text = CurrentTable().find(TableKey(section, key));
    // Unknown text: the table is left exactly as it was, and the caller learns from false that the
    // line matched nothing.
    if (text == CurrentTable().end())
        return false;
    // A language file holds one line per text: "\n" in it stands for a line break.
    *text = QString(value).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    // True even when the new wording equals the old one, since it only says the key exists.
    // Example: the file value First\nSecond, written with a backslash and an n, is stored as
    // First, a line break, then Second.
    return true;
}

// Section names are ASCII window names matched without regard to case, as in language files.
QString TTranslatableTexts::TableKey(QStringView section, quint16 key)
{
    // Example: section MainForm with key 12 and section mainform with key 12 both give
    // mainform#12, so they share one entry; the key is written in decimal after the separator, so
    // key 0 gives mainform#0.
    return AsciiLowerCase(section) + u'#' + QString::number(key);
}

// Built from the list the first time it is asked for and never written afterwards, so the
// reference it returns stays valid and unchanged for the rest of the run; BuiltInText and the
// scoped guard read it to get English regardless of any translation.
const TTranslatableTexts::TTable &TTranslatableTexts::BuiltInTable()
{
    // An immediately called lambda lets a const static be filled by a loop; C++ runs this
    // initialiser once, even when several threads reach it together, and every later call returns
    // the same table.
    static const TTable table = [] {
        // Filled as a local and then returned, so the static holds the table only once every entry
        // is in it.
        TTable built;
        // One entry per item in the list, keyed with TableKey so that a lookup with any case of
        // the section finds it; toString copies the literal's characters into a QString the table
        // owns.
        for (const TBuiltInText &text : BuiltInTexts)
            built.insert(TableKey(text.Id.Section, text.Id.Key), text.English.toString());
        return built;
    }();
    return table;
}

// The table every Text call reads and every Assign writes; it is handed out as a mutable reference
// so a caller can also replace it whole, as the scoped guard does when it installs the built-in
// table and later restores the saved one.
TTranslatableTexts::TTable &TTranslatableTexts::CurrentTable()
{
    // A copy of the built-in table made on the first call from anywhere, so Text works before any
    // language file is read and shows English; later writes change only this copy, never the
    // built-in table.
    static TTable table = BuiltInTable();
    return table;
}

// Returns the stored list by reference: a caller keeping the reference sees later
// SetShortMonthNames calls, and before any such call the list is empty.
const QStringList &TTranslatableTexts::ShortMonthNames() { return CurrentShortMonthNames(); }

// Taken by value and moved in, so passing a temporary costs no copy and passing a named list one
// copy; any list, an empty one included, replaces the previous names whole.
void TTranslatableTexts::SetShortMonthNames(QStringList names) { CurrentShortMonthNames() = std::move(names); }

// Holder of the month names; as a function-local static it is constructed on first use, so a call
// made while other files' statics are being initialised still finds a constructed list.
QStringList &TTranslatableTexts::CurrentShortMonthNames()
{
    // Nothing in this file fills the list: it stays empty until SetShortMonthNames is called, and
    // the scoped guard sets it back to empty for its lifetime.
    static QStringList names;
    return names;
}
