#pragma once

#include "readers/ParseStatementLines.h"
#include "readers/TCSVReader.h"
#include "readers/TCsvProfileChoice.h"
#include "readers/TStatementLines.h"
#include "workspace/TConvertedBefore.h"
#include "workspace/TDateOrderEvidence.h"
#include "workspace/TPayeeMapping.h"
#include "workspace/TRepeatedReferences.h"
#include "writers/TOFXOutputOptions.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TParsedAccount;
class TParsedTransaction;
struct TCheckedOFXSave;
struct TOutputSettings;
struct TTextId;
struct TReadBackResult;

// One grid row: the transaction it shows and its tick.
struct TGridRow
{
    TParsedTransaction *Transaction = nullptr;
    bool Ticked = true;
};

// What became of one file given to the workspace.
struct TLoadedFile
{
    // NoProfile: a CSV statement no profile fits and whose columns detection cannot tell apart.
    // Refused: its profile was refused or a bad row stopped the reading; nothing may be written.
    enum class TSkip
    {
        NotSkipped,
        Missing,
        NotStatement,
        Unreadable,
        Empty,
        Binary,
        NoProfile,
        Refused
    };

    QString Path;
    TStatementReader Reader = TStatementReader::None;
    TSkip Skipped = TSkip::NotSkipped;
    // Its transactions are Transactions()[First .. First + Count).
    qsizetype First = 0;
    qsizetype Count = 0;
    // CSV statements: the profile they were read with (TCsvAutoDetect::ProfileName for one made
    // by detection), why a statement was skipped, and the rows left out.
    QString Profile {};
    QString Problem {};
    std::vector<TCsvRejectedRow> Rejected {};
    // An OFX file cut off after its Count transactions.
    bool EndsEarly = false;
};

// What the main window and the quiet conversion share: the transactions read since the grid
// was last emptied, the grid rows over them, loading with encoding fallbacks and date
// correction, the row operations, and saving the ticked rows as QIF.
//
// Ownership: the transactions belong to their accounts; the workspace frees the ones its rows
// show when it is emptied (Clear) or destroyed.
class TConversionWorkspace
{
public:
    // Sort direction of a column: +1 ascending, -1 descending, 0 none.
    using TSortDirection = int;

    // Takes the date recogniser's preferred order as the one the regional settings gave.
    TConversionWorkspace();
    ~TConversionWorkspace();
    TConversionWorkspace(const TConversionWorkspace &) = delete;
    TConversionWorkspace &operator=(const TConversionWorkspace &) = delete;

    const std::vector<TParsedTransaction *> &Transactions() const { return FTransactions; }
    const std::vector<TGridRow> &Rows() const { return FRows; }
    // Shown the lines of every file read (the window's raw view). Nothing keeps them otherwise:
    // a large statement's lines would outweigh its transactions.
    using TRawViewHandler = std::function<void(const TStatementLines &)>;
    void SetRawViewHandler(TRawViewHandler handler) { FRawViewHandler = std::move(handler); }
    // Told of the readers' progress (see TLoadCallback); a load is never stopped.
    using TProgressHandler = std::function<void(int mode, int progress)>;
    void SetProgressHandler(TProgressHandler handler) { FProgressHandler = std::move(handler); }

    void SetPayeeMapping(TPayeeMapping mapping) { FPayeeMapping = std::move(mapping); }
    // How CSV statements find their profile; without it, the built-in profiles and detection.
    void SetCsvProfiles(TCsvProfileChoice choice) { FCsvProfiles = std::move(choice); }

    // An existing .QBO, .QIF, .OFX, .QFX, .CSV, .TSV or .TXT file; other files are not opened.
    static bool CanOpen(const QString &fileName);
    // Loads one file that CanOpen and rebuilds the rows; other names are only noted as skipped.
    void OpenStatementFile(const QString &fileName);
    void LoadFile(const QString &fileName);
    // Every file given since the workspace was last emptied, in order.
    const std::vector<TLoadedFile> &LoadedFiles() const { return FLoadedFiles; }
    QStringList LoadedPaths() const;

    // Whether any loaded transaction's statement gives its account's type, or its name: the
    // account boxes of the output settings stand in only for those that do not.
    bool StatementsGiveAccountTypes() const;
    bool StatementsNameAccounts() const;

    // How the dates were read; valid after the rows were rebuilt.
    TDateOrderEvidence DateOrder() const;
    // Reads every recognised date again with day and month the other way round, when every
    // date fits both orders (see TDateOrderEvidence::CanReadOtherWay).
    void ReadDatesOtherWay();

    // Rows whose bank transaction ID an earlier row of the same account has; found when first
    // asked after a rebuild of the rows, so a conversion that never asks never pays for it.
    const TRepeatedReferences &RepeatedReferences() const;
    TRepeatedReferences::TMark RepeatMark(const TParsedTransaction &transaction) const;
    // The row number of the first occurrence a repeat repeats; 0 for any other transaction.
    int RepeatedRow(const TParsedTransaction &transaction) const;
    // Unticks every repeat after its first occurrence; returns how many rows it unticked.
    qsizetype UntickRepeats();
    // Remembers every conversion in the database at `databasePath`, opened when first needed.
    // Without it nothing is remembered and nothing counts as converted before.
    void UseMemory(const QString &databasePath);
    TConversionMemory *Memory() const { return FMemory.get(); }
    // Rows an earlier conversion wrote already; found when first asked after a rebuild of the
    // rows, so a save made since does not count.
    const TConvertedBefore &ConvertedBefore() const;
    bool WasConvertedBefore(const TParsedTransaction &transaction) const;
    // Ticks or unticks the rows converted before; returns how many changed.
    qsizetype SetConvertedBeforeTicked(bool ticked);
    // Forgets one account's memory (by its identity), or all of it when the identity is empty;
    // the rows converted before are then found anew.
    void ForgetConverted(const QString &accountIdentity);

    void AddTransactionCallback(TParsedTransaction *transaction);
    bool LoadingProgress(int mode, int progress);

    // One ticked row per workspace transaction, in reading order, numbered from 1.
    void RebuildRows();
    // Applies the payee mapping to every row's transaction.
    void ApplyPayeeMapping();
    // Empties the workspace: frees the transactions, forgets the rows and the loaded files.
    void Clear();

    void SetAllTicked(bool ticked);
    void SetTicked(int row, bool ticked);
    // "Change + / -": swaps money in and out of every row and negates its split amounts.
    void ChangeAmountSigns();
    // Negates one row's amount; its split amounts stay.
    void FlipRowSign(int row);
    static int CompareRows(const TGridRow &first, const TGridRow &second, int column, TSortDirection direction);
    // Orders the rows as CompareRows does, keeping the order of rows that compare equal. Every
    // row refers to a transaction (the workspace makes no other rows). Returns, for each new
    // position, the row's position before (empty when nothing moved).
    std::vector<std::uint32_t> SortRows(int column, TSortDirection direction);

    bool HasTickedRow() const;
    // Of the rows with a transaction, how many there are and how many of them are ticked.
    struct TTickCount
    {
        qsizetype Rows = 0;
        qsizetype Ticked = 0;
    };
    TTickCount CountTicks() const;
    // True when there are ticked rows and the settings' date pattern writes dates; otherwise
    // says why nothing can be converted.
    bool CanConvert(const TOutputSettings &settings) const;
    // The ticked rows' transactions in row order.
    std::vector<TParsedTransaction *> PrepareTransactionList() const;
    // Writes the ticked rows when CanConvert; on failure shows why and returns false.
    // With `readBack`, the written file is read back and compared with what was meant to be
    // written (see SaveCheckedQIFFile). A written file is remembered in the memory.
    bool SaveQIFFile(const QString &fileName, const TOutputSettings &settings, TReadBackResult *readBack = nullptr);

    // The options an OFX-family file of the ticked rows is written with: the format, the
    // settings' OFX version, the institution fields stored for the first account written,
    // and the closing balances the user gave.
    TOFXOutputOptions OFXOptions(const TOutputSettings &settings, TOutputFormat format,
        const QHash<const TParsedAccount *, double> &closingBalances = {}) const;
    // Writes the ticked rows as an OFX-family file and reads it back (see SaveCheckedOFXFile);
    // on failure shows "Cannot save to this file" and returns false, the old file kept. A
    // written file is remembered in the memory.
    bool SaveOFXFile(const QString &fileName, const TOFXOutputOptions &options, TCheckedOFXSave &saved);
    // The bank and card accounts of the ticked rows whose statements state no closing balance,
    // in the order they are first ticked.
    std::vector<const TParsedAccount *> AccountsWithoutBalance(const TOutputSettings &settings) const;

private:
    void RememberWritten(const QString &fileName, const std::vector<TParsedTransaction *> &written);
    // Tells the user what went wrong with the memory; `cannotWrite` says what was not written.
    void ReportMemoryProblems(const TTextId &cannotWrite) const;
    void CorrectDatesAfterRescan();
    void loadCsv(TLoadedFile &file);
    // OFX statements name an account by its type ("CHECKING") and leave card accounts unnamed,
    // so two accounts of one download would reach the grid, the file's account headers and the
    // importer as one. Once the workspace holds more than one account, an unnamed account
    // goes by its type and number, and one whose name another account shares gets its number
    // added. A single account keeps its name as the statement gives it.
    void DistinguishAccounts();
    std::vector<TParsedTransaction *> RecognisedDates() const;

    std::vector<TParsedTransaction *> FTransactions;
    std::vector<TGridRow> FRows;
    TRawViewHandler FRawViewHandler;
    TProgressHandler FProgressHandler;
    TPayeeMapping FPayeeMapping;
    TCsvProfileChoice FCsvProfiles { QString(), QString() };
    std::vector<TLoadedFile> FLoadedFiles;
    mutable TRepeatedReferences FRepeats;
    mutable bool FRepeatsFound = false;
    std::unique_ptr<TConversionMemory> FMemory;
    mutable TConvertedBefore FConvertedBefore;
    mutable bool FConvertedBeforeFound = false;
    QString FRegionalDateOrder;
};
