#pragma once

#include "localisation/TTextId.h"

// The texts that are not control captions (messages, prompts, dialog titles, hints and grid
// column captions). Their current values live in TTranslatableTexts; windows and the
// conversion workspace read them from there.
namespace TextIds {

inline constexpr QStringView MainSection = u"TfmMain";
inline constexpr QStringView SelfTranslateSection = u"TfmSelfTranslate";
inline constexpr QStringView SelfUpdateSection = u"TfmSelfUpdate";

// Captions of the main window's controls, menus and tabs.
inline constexpr TTextId CaptionBrowse { MainSection, 10003 };
inline constexpr TTextId CaptionSelectAll { MainSection, 10011 };
inline constexpr TTextId CaptionGridTab { MainSection, 10015 };
inline constexpr TTextId CaptionSourceTab { MainSection, 10016 };
inline constexpr TTextId CaptionFileMenu { MainSection, 10029 };
inline constexpr TTextId CaptionLoad { MainSection, 10030 };
inline constexpr TTextId CaptionSaveMenu { MainSection, 10031 };
inline constexpr TTextId CaptionExit { MainSection, 10032 };
inline constexpr TTextId CaptionLanguageMenu { MainSection, 10036 };
inline constexpr TTextId CaptionAddEditTranslation { MainSection, 10037 };
inline constexpr TTextId CaptionHelpMenu { MainSection, 10038 };
inline constexpr TTextId CaptionAbout { MainSection, 10039 };
inline constexpr TTextId CaptionOnlineHelp { MainSection, 10040 };
inline constexpr TTextId CaptionCheckForUpdates { MainSection, 10046 };
inline constexpr TTextId CaptionSubmitTranslation { MainSection, 10048 };
inline constexpr TTextId CaptionAccountType { MainSection, 10070 };
inline constexpr TTextId CaptionOpenAfterSave { MainSection, 10084 };
inline constexpr TTextId CaptionRawViewTab { MainSection, 10101 };
inline constexpr TTextId CaptionChangeAmountSign { MainSection, 10205 };
inline constexpr TTextId CaptionPayeeMappingTab { MainSection, 10411 };
inline constexpr TTextId CaptionTarget { MainSection, 10412 };
inline constexpr TTextId CaptionDecimals { MainSection, 10414 };
inline constexpr TTextId CaptionDecimalDot { MainSection, 10415 };
inline constexpr TTextId CaptionDecimalComma { MainSection, 10416 };
inline constexpr TTextId CaptionAmountFormat { MainSection, 10417 };
inline constexpr TTextId CaptionSharesFormat { MainSection, 10418 };
inline constexpr TTextId CaptionConvert { MainSection, 10436 };
inline constexpr TTextId CaptionOpenMappingFolder { MainSection, 10437 };
inline constexpr TTextId CaptionForgetConverted { MainSection, 19195 };
// Captions of the output settings column.
inline constexpr TTextId CaptionOutputFormat { MainSection, 10419 };
inline constexpr TTextId CaptionAccountName { MainSection, 10420 };
inline constexpr TTextId CaptionMarkAllCleared { MainSection, 10421 };
inline constexpr TTextId CaptionEncoding { MainSection, 10422 };
inline constexpr TTextId CaptionDateFormat { MainSection, 10423 };
inline constexpr TTextId CaptionOfxVersion { MainSection, 10432 };
inline constexpr TTextId CaptionInstitution { MainSection, 10433 };
inline constexpr TTextId CaptionInstitutionAccount { MainSection, 10434 };
// Under the payee mapping, and its two column captions.
inline constexpr TTextId CaptionPayeeMappingForms { MainSection, 10435 };
inline constexpr TTextId ColumnPayeeOriginal { MainSection, 10441 };
inline constexpr TTextId ColumnPayeeNewValue { MainSection, 10443 };
// The account types offered; the file gets the QIF word whatever the caption.
inline constexpr TTextId AccountTypeBank { MainSection, 10450 };
inline constexpr TTextId AccountTypeCash { MainSection, 10451 };
inline constexpr TTextId AccountTypeCreditCard { MainSection, 10452 };
inline constexpr TTextId AccountTypeInvestment { MainSection, 10453 };
// The encodings offered; the settings keep the English name whatever the caption.
inline constexpr TTextId EncodingWestern { MainSection, 10455 };
inline constexpr TTextId EncodingJapanese { MainSection, 10456 };
inline constexpr TTextId EncodingHebrew { MainSection, 10457 };
// The target programs whose names hold words; the others are names alone.
inline constexpr TTextId TargetQuicken2018PC { MainSection, 10470 };
inline constexpr TTextId TargetQuicken2017PC { MainSection, 10471 };
inline constexpr TTextId TargetQuicken2015PC { MainSection, 10472 };
inline constexpr TTextId TargetQuicken2014 { MainSection, 10473 };
inline constexpr TTextId TargetMoneyOrOther { MainSection, 10474 };
inline constexpr TTextId TargetQuicken2007Mac { MainSection, 10475 };
inline constexpr TTextId TargetOldMoneyNonUs { MainSection, 10476 };
inline constexpr TTextId TargetQuickenFrench2015 { MainSection, 10477 };
inline constexpr TTextId TargetQuickenFrenchBefore2015 { MainSection, 10478 };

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
inline constexpr TTextId ColumnSecurityId { MainSection, 10083 };
inline constexpr TTextId ColumnTicker { MainSection, 10085 };
// The category of the split numbered %1; the amounts of splits past the fourth ("Split %1").
inline constexpr TTextId ColumnSplitCategory { MainSection, 10086 };
inline constexpr TTextId ColumnSplitNumbered { MainSection, 10087 };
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
// The open dialog's filters: every statement type, then one per type.
inline constexpr TTextId FilterStatements { MainSection, 19101 };
inline constexpr TTextId FilterOfx { MainSection, 19102 };
inline constexpr TTextId FilterQfx { MainSection, 19103 };
inline constexpr TTextId FilterQbo { MainSection, 19104 };
inline constexpr TTextId FilterQif { MainSection, 19105 };
inline constexpr TTextId FilterCsv { MainSection, 19108 };
inline constexpr TTextId FilterTsv { MainSection, 19109 };
inline constexpr TTextId FilterTxt { MainSection, 19268 };
// Grey placeholder of the empty file box.
inline constexpr TTextId FileNamePlaceholder { MainSection, 10211 };

// Status bar while a statement is read: %1 the file's name, %2 the transactions read so far.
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
// After the repeats were unticked: %1 how many the button unticked.
inline constexpr TTextId RepeatsUntickedOne { MainSection, 19430 };
inline constexpr TTextId RepeatsUntickedMany { MainSection, 19431 };
// What a marked row of the grid is, for screen readers and the help panel: %1 the number of
// the row whose bank ID a repeat repeats.
inline constexpr TTextId RepeatOfRow { MainSection, 19432 };
inline constexpr TTextId FirstOfRepeated { MainSection, 19433 };
// A written file that reads back differently: %1 one line per account (ReadBackAccountLine).
inline constexpr TTextId MessageReadBackMismatch { MainSection, 19019 };
// %1 the account, %2 records written, %3 records read back, %4 the amount difference.
inline constexpr TTextId ReadBackAccountLine { MainSection, 19020 };
inline constexpr TTextId MessageReadBackFailed { MainSection, 19021 };

// Messages.
inline constexpr TTextId MessageUpToDate { MainSection, 10045 };
inline constexpr TTextId MessageUpdatesNotAvailable { MainSection, 10047 };
inline constexpr TTextId MessageCannotSave { MainSection, 10063 };
// The desktop has no program for a file, folder or address: %1 the target.
inline constexpr TTextId MessageCannotOpen { MainSection, 19106 };
// The update information could not be fetched: %1 its address.
inline constexpr TTextId MessageUpdateServerUnreachable { MainSection, 19107 };
// The chosen output is a loaded statement: %1 its name.
inline constexpr TTextId QuestionReplaceStatement { MainSection, 19100 };

// Writing the OFX family.
// Status bar after an OFX-family file without a closing balance: %1 the accounts' IDs.
inline constexpr TTextId StatusBalanceLeftOut { MainSection, 19140 };
// Status bar after a QFX or QBO file without institution fields: %1 the fields, %2 the format.
inline constexpr TTextId StatusInstitutionMissing { MainSection, 19141 };
inline constexpr TTextId MessageInstitutionNoAccount { MainSection, 19142 };
inline constexpr TTextId MessageInstitutionBidNotNumber { MainSection, 19143 };
// Asked per account whose statement states no balance: %1 the account's ID.
inline constexpr TTextId QuestionClosingBalance { MainSection, 19144 };
inline constexpr TTextId ClosingBalanceTitle { MainSection, 19145 };
// CSV statements and their mapping profiles. Problems: %1 the file, then the line and the reason.
inline constexpr TTextId CsvProblemAtLine { MainSection, 19300 };
inline constexpr TTextId CsvProblemInFile { MainSection, 19301 };
inline constexpr TTextId CsvUnknownSection { MainSection, 19302 };
inline constexpr TTextId CsvUnknownKey { MainSection, 19303 };
inline constexpr TTextId CsvNotKeyValue { MainSection, 19304 };
inline constexpr TTextId CsvKeyOutsideSection { MainSection, 19305 };
inline constexpr TTextId CsvBadValue { MainSection, 19306 };
inline constexpr TTextId CsvBadPattern { MainSection, 19307 };
inline constexpr TTextId CsvNoFormat { MainSection, 19308 };
inline constexpr TTextId CsvCannotRead { MainSection, 19309 };
inline constexpr TTextId CsvMissingColumn { MainSection, 19310 };
inline constexpr TTextId CsvTestFailed { MainSection, 19311 };
inline constexpr TTextId CsvRowNotDate { MainSection, 19312 };
inline constexpr TTextId CsvRowNotAmount { MainSection, 19313 };
inline constexpr TTextId CsvRowInAndOut { MainSection, 19314 };
inline constexpr TTextId CsvRowUnknownIndicator { MainSection, 19315 };
inline constexpr TTextId CsvRowProblem { MainSection, 19316 };
inline constexpr TTextId CsvNoHeader { MainSection, 19317 };
inline constexpr TTextId CsvNoProfileFits { MainSection, 19318 };
inline constexpr TTextId CsvDetectNoDate { MainSection, 19319 };
inline constexpr TTextId CsvDetectNoAmount { MainSection, 19320 };
inline constexpr TTextId CsvDetectManyAmounts { MainSection, 19321 };
inline constexpr TTextId CsvDetectNoPayee { MainSection, 19322 };
inline constexpr TTextId CsvDetectNoRows { MainSection, 19323 };
inline constexpr TTextId CsvRowNotDateAuto { MainSection, 19324 };
inline constexpr TTextId CsvTestUnreadable { MainSection, 19325 };
inline constexpr TTextId CsvRowsLeftOut { MainSection, 19326 };
// The mapping window of CSV statements; %1 of the title the file's name.
inline constexpr TTextId CsvMappingTitle { MainSection, 19340 };
inline constexpr TTextId CsvMappingRawLines { MainSection, 19341 };
inline constexpr TTextId CsvMappingSkipLines { MainSection, 19342 };
inline constexpr TTextId CsvMappingDate { MainSection, 19343 };
inline constexpr TTextId CsvMappingAmount { MainSection, 19344 };
inline constexpr TTextId CsvMappingIn { MainSection, 19345 };
inline constexpr TTextId CsvMappingOut { MainSection, 19346 };
inline constexpr TTextId CsvMappingPayee { MainSection, 19347 };
inline constexpr TTextId CsvMappingMemo { MainSection, 19348 };
inline constexpr TTextId CsvMappingDateFormat { MainSection, 19349 };
inline constexpr TTextId CsvMappingDecimalMark { MainSection, 19350 };
inline constexpr TTextId CsvMappingSignMode { MainSection, 19351 };
inline constexpr TTextId CsvMappingSigned { MainSection, 19352 };
inline constexpr TTextId CsvMappingInOut { MainSection, 19353 };
inline constexpr TTextId CsvMappingPreview { MainSection, 19354 };
inline constexpr TTextId CsvMappingRow { MainSection, 19355 };
inline constexpr TTextId CsvMappingProblem { MainSection, 19356 };
inline constexpr TTextId CsvMappingSave { MainSection, 19357 };
inline constexpr TTextId CsvMappingCancel { MainSection, 19358 };
inline constexpr TTextId CsvMappingProfileName { MainSection, 19359 };
inline constexpr TTextId CsvMappingAllRead { MainSection, 19360 };
inline constexpr TTextId CsvMappingAuto { MainSection, 19361 };
inline constexpr TTextId CsvMappingEndAtBlank { MainSection, 19362 };
inline constexpr TTextId CsvMappingIndicatorMode { MainSection, 19363 };
inline constexpr TTextId CsvMappingIndicator { MainSection, 19364 };
inline constexpr TTextId CsvMappingOutWhen { MainSection, 19365 };
inline constexpr TTextId CsvMappingInWhen { MainSection, 19366 };
inline constexpr TTextId CsvMappingWordsHint { MainSection, 19367 };
// %1 the caption of a choice the sign mode needs ("Date", "Amount"...).
inline constexpr TTextId CsvMappingChooseColumn { MainSection, 19368 };
// File ▸ "CSV Profiles...": the built-in profiles and the user's.
inline constexpr TTextId CaptionCsvProfiles { MainSection, 19370 };
inline constexpr TTextId CsvProfilesTitle { MainSection, 19371 };
inline constexpr TTextId CsvProfilesIntro { MainSection, 19372 };
// %1 the profile's name.
inline constexpr TTextId CsvProfileBuiltIn { MainSection, 19373 };
inline constexpr TTextId CsvProfileYours { MainSection, 19374 };
inline constexpr TTextId CsvProfilesCopy { MainSection, 19375 };
inline constexpr TTextId CsvProfilesOpenFolder { MainSection, 19376 };
inline constexpr TTextId CsvProfilesClose { MainSection, 19377 };
// %1 the file written.
inline constexpr TTextId CsvProfileCopied { MainSection, 19378 };
// %1 the profile's file name, %2 the folder.
inline constexpr TTextId QuestionReplaceProfile { MainSection, 19379 };
// What went wrong with a statement, a conversion's date pattern or a save, said plainly.
// %1 the account, %2 how many of its records read back with another date.
inline constexpr TTextId ReadBackWrongDatesLine { MainSection, 19110 };
// %1 the date pattern.
inline constexpr TTextId MessageDatePatternNotADate { MainSection, 19111 };
inline constexpr TTextId MessageDatePatternSetting { MainSection, 19112 };
// About one loaded file: %1 its name; %2 the transactions read before its end.
inline constexpr TTextId StatusFileEmpty { MainSection, 19113 };
inline constexpr TTextId StatusFileBinary { MainSection, 19114 };
inline constexpr TTextId StatusFileNoTransactions { MainSection, 19115 };
inline constexpr TTextId StatusFileEndsEarly { MainSection, 19116 };
inline constexpr TTextId StatusFileUnreadable { MainSection, 19124 };
inline constexpr TTextId MessageNothingLoaded { MainSection, 19117 };
inline constexpr TTextId MessageNothingTicked { MainSection, 19118 };
// %1 the file's name, %2 the system's reason.
inline constexpr TTextId MessageCannotSaveBecause { MainSection, 19119 };
inline constexpr TTextId HintAccountTypeOwn { MainSection, 19120 };
inline constexpr TTextId HintAccountNameOwn { MainSection, 19121 };
// Under the account boxes when loaded statements give their own accounts' types or names.
inline constexpr TTextId AccountTypesFromStatements { MainSection, 19122 };
inline constexpr TTextId AccountNamesFromStatements { MainSection, 19123 };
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

// The notice of a first start.
inline constexpr TTextId FirstNoticeHeading { MainSection, 19400 };
inline constexpr TTextId FirstNoticeIntroduction { MainSection, 19401 };
inline constexpr TTextId FirstNoticeTarget { MainSection, 19402 };
inline constexpr TTextId FirstNoticeDateFormat { MainSection, 19403 };
inline constexpr TTextId FirstNoticeBackup { MainSection, 19404 };
inline constexpr TTextId CaptionOpenGuide { MainSection, 19405 };
inline constexpr TTextId CaptionFirstNoticeOk { MainSection, 19406 };
// The about box: %1 the version.
inline constexpr TTextId AboutVersion { MainSection, 19407 };
inline constexpr TTextId CaptionAboutOk { MainSection, 19408 };

// Help panel hints, one per topic; HintDefault for every other control.
inline constexpr TTextId HintAmountSign { MainSection, 10439 };
inline constexpr TTextId HintCleared { MainSection, 10447 };
inline constexpr TTextId HintDateFormat { MainSection, 10449 };
inline constexpr TTextId HintEncoding { MainSection, 10454 };
inline constexpr TTextId HintOpenAfter { MainSection, 10459 };
inline constexpr TTextId HintTarget { MainSection, 10460 };
inline constexpr TTextId HintDefault { MainSection, 10461 };
inline constexpr TTextId HintBrowse { MainSection, 19260 };
inline constexpr TTextId HintConvert { MainSection, 19261 };
inline constexpr TTextId HintSelectAll { MainSection, 19262 };
inline constexpr TTextId HintGrid { MainSection, 19263 };
inline constexpr TTextId HintSource { MainSection, 19264 };
inline constexpr TTextId HintPayeeMapping { MainSection, 19265 };
inline constexpr TTextId HintDecimals { MainSection, 19266 };
inline constexpr TTextId HintTabs { MainSection, 19267 };

// Messages of the translation editor; they outlive the editor window.
inline constexpr TTextId MessageSaveLanguageFileFailed { SelfTranslateSection, 32011 };
inline constexpr TTextId MessageReceivedResponse { SelfTranslateSection, 32012 };
// Carries "%s" for the support e-mail address.
inline constexpr TTextId MessageSendLanguageFileFailed { SelfTranslateSection, 32013 };
inline constexpr TTextId QuestionSendLanguageFile { SelfTranslateSection, 32014 };

// Captions of the translation editor.
inline constexpr TTextId SelfTranslateCaption { SelfTranslateSection, 32001 };
inline constexpr TTextId CaptionCreateNewTranslation { SelfTranslateSection, 32002 };
inline constexpr TTextId CaptionEditExistingTranslation { SelfTranslateSection, 32003 };
inline constexpr TTextId CaptionTranslationStep3 { SelfTranslateSection, 32005 };
inline constexpr TTextId CaptionLoadTranslation { SelfTranslateSection, 32007 };
inline constexpr TTextId ColumnOriginal { SelfTranslateSection, 32008 };
inline constexpr TTextId ColumnTranslation { SelfTranslateSection, 32009 };
inline constexpr TTextId CaptionSaveTranslation { SelfTranslateSection, 32010 };
inline constexpr TTextId CaptionCloseTranslation { SelfTranslateSection, 32020 };
inline constexpr TTextId QuestionDiscardTranslations { SelfTranslateSection, 32021 };
inline constexpr TTextId CaptionBasedOn { SelfTranslateSection, 32004 };
inline constexpr TTextId SaveLanguageFileTitle { SelfTranslateSection, 32015 };

// The update offer window.
inline constexpr TTextId SelfUpdateCaption { SelfUpdateSection, 31001 };
// Carries "%s" for the version offered.
inline constexpr TTextId SelfUpdateVersionLine { SelfUpdateSection, 31002 };
inline constexpr TTextId SelfUpdateDetails { SelfUpdateSection, 31003 };
inline constexpr TTextId CaptionUpdateNow { SelfUpdateSection, 31004 };
inline constexpr TTextId CaptionLater { SelfUpdateSection, 31005 };
inline constexpr TTextId SelfUpdatePackageManagerNote { SelfUpdateSection, 31006 };

} // namespace TextIds
