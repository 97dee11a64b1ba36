#pragma once

#include "localisation/TTextId.h"

// The texts that are not control captions (messages, prompts, dialog titles, hints and grid
// column captions). Their current values live in TTranslatableTexts; windows and the
// conversion workspace read them from there.
namespace TextIds {

inline constexpr QStringView MainSection = u"TfmMain";
inline constexpr QStringView SelfTranslateSection = u"TfmSelfTranslate";

// Grid column captions.
inline constexpr TTextId ColumnRowNumber { MainSection, 10017 };
inline constexpr TTextId ColumnAccountName { MainSection, 10018 };
inline constexpr TTextId ColumnDate { MainSection, 10019 };
inline constexpr TTextId ColumnAmount { MainSection, 10022 };
inline constexpr TTextId ColumnDocNumber { MainSection, 10062 };
inline constexpr TTextId ColumnRecordType { MainSection, 10064 };
inline constexpr TTextId ColumnAccountType { MainSection, 10070 };
inline constexpr TTextId ColumnMemo { MainSection, 10073 };
inline constexpr TTextId ColumnCleared { MainSection, 10074 };
inline constexpr TTextId ColumnAddress { MainSection, 10075 };
inline constexpr TTextId ColumnCategory { MainSection, 10076 };
inline constexpr TTextId ColumnReimburse { MainSection, 10077 };
inline constexpr TTextId ColumnInvestmentAction { MainSection, 10078 };
inline constexpr TTextId ColumnSecurityName { MainSection, 10079 };
inline constexpr TTextId ColumnPrice { MainSection, 10080 };
inline constexpr TTextId ColumnQuantityOfShares { MainSection, 10081 };
inline constexpr TTextId ColumnCommission { MainSection, 10082 };
inline constexpr TTextId ColumnDeposit { MainSection, 10424 };
inline constexpr TTextId ColumnWithdrawal { MainSection, 10425 };
inline constexpr TTextId ColumnName { MainSection, 10426 };
inline constexpr TTextId ColumnSplit1 { MainSection, 10428 };
inline constexpr TTextId ColumnSplit2 { MainSection, 10429 };
inline constexpr TTextId ColumnSplit3 { MainSection, 10430 };
inline constexpr TTextId ColumnSplit4 { MainSection, 10431 };

// Dialogs and the file box.
inline constexpr TTextId OpenDialogTitle { MainSection, 10043 };
inline constexpr TTextId SaveDialogTitle { MainSection, 10044 };
// Name of the open dialog's catch-all filter entry.
inline constexpr TTextId AllFilesFilterName { MainSection, 10066 };
// Grey placeholder of the empty file box.
inline constexpr TTextId FileNamePlaceholder { MainSection, 10211 };

// Status bar while a statement is read: %1 the file's name, %2 the transactions read so far.
// The built-in language files have no line for it yet.
inline constexpr TTextId StatusReading { MainSection, 19001 };
// What a conversion wrote: %1 the transactions (TransactionCount...), %2 the accounts
// (AccountCount...), %3 the file's name, %4 the total.
inline constexpr TTextId StatusConvertedAndChecked { MainSection, 19002 };
inline constexpr TTextId StatusConvertedNotChecked { MainSection, 19003 };
inline constexpr TTextId TransactionCountOne { MainSection, 19004 };
inline constexpr TTextId TransactionCountMany { MainSection, 19005 };
inline constexpr TTextId AccountCountOne { MainSection, 19006 };
inline constexpr TTextId AccountCountMany { MainSection, 19007 };
// How the dates were read: %1 the order (DateOrder...), %2 the settling date, %3 its row.
inline constexpr TTextId DateOrderSettled { MainSection, 19008 };
inline constexpr TTextId DateOrderRegional { MainSection, 19009 };
inline constexpr TTextId DateOrderKept { MainSection, 19010 };
inline constexpr TTextId DateOrderUnambiguous { MainSection, 19011 };
inline constexpr TTextId DateOrderFixed { MainSection, 19012 };
inline constexpr TTextId DateOrderMonthFirst { MainSection, 19013 };
inline constexpr TTextId DateOrderDayFirst { MainSection, 19014 };
inline constexpr TTextId DateOrderYearFirst { MainSection, 19015 };
// The button that reads the dates the other way round: %1 the other order.
inline constexpr TTextId ReadDatesAs { MainSection, 19016 };
// Above the grid: %1 the transactions after the first occurrence of their bank ID.
inline constexpr TTextId RepeatsNoticeOne { MainSection, 19017 };
inline constexpr TTextId RepeatsNoticeMany { MainSection, 19022 };
inline constexpr TTextId UntickRepeats { MainSection, 19018 };
// A written file that reads back differently: %1 one line per account (ReadBackAccountLine).
inline constexpr TTextId MessageReadBackMismatch { MainSection, 19019 };
// %1 the account, %2 records written, %3 records read back, %4 the amount difference.
inline constexpr TTextId ReadBackAccountLine { MainSection, 19020 };
inline constexpr TTextId MessageReadBackFailed { MainSection, 19021 };

// Messages.
inline constexpr TTextId MessageUpToDate { MainSection, 10045 };
inline constexpr TTextId MessageUpdatesNotAvailable { MainSection, 10047 };
inline constexpr TTextId MessageCannotSave { MainSection, 10063 };
// The chosen output is a loaded statement: %1 its name.
inline constexpr TTextId QuestionReplaceStatement { MainSection, 19100 };

// What was converted before, and the statements' balances.
// Above the grid: %1 the transactions converted before, %2 the last conversion's date, %3 its file.
inline constexpr TTextId ConvertedBeforeNoticeOne { MainSection, 19180 };
inline constexpr TTextId ConvertedBeforeNoticeMany { MainSection, 19181 };
inline constexpr TTextId TickConvertedAgain { MainSection, 19182 };
// %1 what SQLite said, %2 where the old memory was kept.
inline constexpr TTextId MessageMemorySetAside { MainSection, 19183 };
// %1 what SQLite said.
inline constexpr TTextId MessageMemoryNotWritten { MainSection, 19184 };
inline constexpr TTextId MessageMemoryNotChanged { MainSection, 19185 };
inline constexpr TTextId ForgetConvertedTitle { MainSection, 19186 };
inline constexpr TTextId ForgetConvertedPrompt { MainSection, 19187 };
inline constexpr TTextId ForgetAllAccounts { MainSection, 19188 };
// %1 the account, %2 its remembered transactions.
inline constexpr TTextId ForgetAccountEntry { MainSection, 19189 };
inline constexpr TTextId ForgetNothingRemembered { MainSection, 19190 };
// %1 the account, %2 the closing balance, %3 its date, %4 the available balance.
inline constexpr TTextId StatusClosingBalance { MainSection, 19191 };
inline constexpr TTextId StatusClosingAndAvailableBalance { MainSection, 19192 };
// %1 the accounts whose running balances agree, %2 the accounts loaded.
inline constexpr TTextId StatusRunningBalancesAgree { MainSection, 19193 };
// %1 the account, %2 the row where the chain breaks, %3 the amount missing there.
inline constexpr TTextId StatusRunningBalanceBreaks { MainSection, 19194 };

// Help panel hints, one per topic; HintDefault for every other control.
inline constexpr TTextId HintAmountSign { MainSection, 10439 };
inline constexpr TTextId HintAccountType { MainSection, 10440 };
inline constexpr TTextId HintAccountName { MainSection, 10442 };
inline constexpr TTextId HintCleared { MainSection, 10447 };
inline constexpr TTextId HintDateFormat { MainSection, 10449 };
inline constexpr TTextId HintEncoding { MainSection, 10454 };
inline constexpr TTextId HintOpenAfter { MainSection, 10459 };
inline constexpr TTextId HintTarget { MainSection, 10460 };
inline constexpr TTextId HintDefault { MainSection, 10461 };

// Messages of the translation editor; they outlive the editor window.
inline constexpr TTextId MessageSaveLanguageFileFailed { SelfTranslateSection, 32011 };
inline constexpr TTextId MessageReceivedResponse { SelfTranslateSection, 32012 };
// Carries "%s" for the support e-mail address.
inline constexpr TTextId MessageSendLanguageFileFailed { SelfTranslateSection, 32013 };
inline constexpr TTextId QuestionSendLanguageFile { SelfTranslateSection, 32014 };

} // namespace TextIds
