/*
 * Holds the statements loaded for one conversion. Each opened file gets a TLoadedFile entry naming
 * its reader and either its slice of FTransactions (First, Count) or why it was skipped, and
 * RebuildRows then gives every transaction a ticked grid row numbered from 1. Loading runs through
 * ParseStatementLines or the CSV reader, whose callbacks append transactions and report progress;
 * after a file, dates may be re-read and accounts renamed to tell them apart. Repeated references
 * and converted-before results are computed on first request and cached behind flags that
 * RebuildRows, Clear, UseMemory and ForgetConverted reset. Saving writes the ticked rows as QIF or
 * OFX and records them in the conversion memory only once the file is written.
 */
#include "workspace/TConversionWorkspace.h"

#include "helpers/Clock.h"
#include "helpers/FileNameExtension.h"
#include "helpers/TDateHelper.h"
#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"
#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"
#include "readers/ParseStatementLines.h"
#include "readers/TCsvTextDecoder.h"
#include "readers/TQIFParser.h"
#include "workspace/DesktopServices.h"
#include "workspace/StatementFileTypes.h"
#include "workspace/StatementText.h"
#include "workspace/TCheckedOFXSave.h"
#include "workspace/TCheckedQIFSave.h"
#include "workspace/TMemoryKeys.h"
#include "workspace/TOutputSettings.h"
#include "workspace/TParsedTransactionView.h"
#include "writers/TOFXFileWriter.h"
#include "writers/TOFXStatementPlan.h"

#include "workspace/TStatementFileLook.h"
#include "writers/TQIFDatePattern.h"
#include "writers/TQIFWriter.h"
#include <QFile>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include <QCollator>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// With the system's reason when there is one: permission, a missing folder, a full disk.
void showCannotSave(const QString &fileName, const QString &reason)
{
    // Without a reason the plain message; with one, the file's path in native separators and the
    // system's reason.
    const QString message = reason.isEmpty()
        ? TTranslatableTexts::Text(TextIds::MessageCannotSave)
        : TTranslatableTexts::Text(TextIds::MessageCannotSaveBecause).arg(QDir::toNativeSeparators(fileName), reason);
    ShowMessageBox(message, { TMessageIcon::Information, TMessageButtons::Ok });
}

// What tells an account of a statement apart: its number, or the card number of a sub-account.
QString numberOf(const TParsedAccount &account)
{
    // The account number wins; the sub-account ID is used only when there is no account number.
    return account.AccountNumber().isEmpty() ? account.SubAccountID() : account.AccountNumber();
}

// Accounts without a number (those of QIF files) are the same account when their names are.
QString identityOf(const TParsedAccount &account)
{
    // A QIF account "Cash" gives "name:Cash"; number "123" with sub-account "A" gives "123/A", so
    // two cards under one account number stay distinct.
    if (numberOf(account).isEmpty())
        return u"name:"_s + account.AccountName();
    return account.AccountNumber() + u'/' + account.SubAccountID();
}

// The account's name without the number added to tell it apart from another.
QString baseNameOf(const TParsedAccount &account)
{
    // "Current 123" with number "123" gives "Current"; the number is removed only after a space.
    // Undoing the added number lets DistinguishAccounts run after every file without adding it
    // twice.
    const QString number = numberOf(account);
    const QString suffix = u' ' + number;
    QString name = account.AccountName();
    if (!number.isEmpty() && name.endsWith(suffix))
        name.chop(suffix.size());
    return name;
}

// Gives -1, 0 or 1 by comparing with zero, so a difference of 0.25 gives 1 instead of being
// truncated to 0.
template <typename T> int signOf(T difference) { return (difference > 0) - (difference < 0); }

// A text column's key is the rank of the row's text among the column's distinct texts, which
// are few (payees, categories repeat) and compared the way CompareRows compares them.
std::vector<double> textRanks(const std::vector<TGridRow> &rows, int column)
{
    // Each distinct text gets an index in order of first appearance: rows "B", "A", "B" give texts
    // ["B", "A"] and textOfRow [0, 1, 0].
    QHash<QString, qsizetype> distinct;
    std::vector<qsizetype> textOfRow;
    textOfRow.reserve(rows.size());
    QStringList texts;
    for (const TGridRow &row : rows) {
        const QString text = TParsedTransactionView::CellValue(*row.Transaction, column).Text;
        const auto found = distinct.constFind(text);
        if (found != distinct.cend()) {
            textOfRow.push_back(*found);
            continue;
        }
        distinct.insert(text, texts.size());
        textOfRow.push_back(texts.size());
        texts << text;
    }
    // Collation keys are made once per distinct text, which matters when every text differs
    // (memos); a default collator compares as localeAwareCompare does.
    const QCollator collator;
    std::vector<QCollatorSortKey> collationKeys;
    collationKeys.reserve(size_t(texts.size()));
    for (const QString &text : std::as_const(texts))
        collationKeys.push_back(collator.sortKey(text));
    std::vector<size_t> byText(collationKeys.size());
    std::iota(byText.begin(), byText.end(), size_t(0));
    // The text indexes are sorted by collation key; stability keeps equal texts in
    // first-appearance order.
    std::stable_sort(byText.begin(), byText.end(),
        [&collationKeys](size_t a, size_t b) { return collationKeys[a].compare(collationKeys[b]) < 0; });
    // Texts that compare equal share a rank, as they compare equal row by row.
    std::vector<double> rankOfText(byText.size());
    // The rank rises only where neighbouring keys differ: sorted "A", "B" give A rank 0 and B rank
    // 1, so the rows above get keys [1, 0, 1].
    double rank = 0;
    for (size_t i = 0; i < byText.size(); ++i) {
        if (i > 0 && collationKeys[byText[i - 1]].compare(collationKeys[byText[i]]) != 0)
            ++rank;
        rankOfText[byText[i]] = rank;
    }
    std::vector<double> keys;
    keys.reserve(rows.size());
    for (const qsizetype text : textOfRow)
        keys.push_back(rankOfText[size_t(text)]);
    return keys;
}

std::vector<double> sortKeys(const std::vector<TGridRow> &rows, int column)
{
    using V = TParsedTransactionView;
    // The first row alone decides whether the column holds numbers; with no rows textRanks returns
    // no keys.
    if (rows.empty() || !V::CellValue(*rows.front().Transaction, column).IsNumber())
        return textRanks(rows, column);
    std::vector<double> keys;
    keys.reserve(rows.size());
    for (const TGridRow &row : rows) {
        const double key = V::CellValue(*row.Transaction, column).Number;
        // CompareRows finds no order for a value that is not a number: it sorts as zero.
        keys.push_back(std::isnan(key) ? 0 : key);
    }
    return keys;
}

} // namespace

// The regional order is taken once, from the preferred format before any statement changes it, and
// DateOrder measures against it.
TConversionWorkspace::TConversionWorkspace()
    : FRegionalDateOrder(TDateHelper::PreferredDateFormat())
{
}

// Clearing deletes the transactions the rows hold.
TConversionWorkspace::~TConversionWorkspace() { Clear(); }

bool TConversionWorkspace::CanOpen(const QString &fileName)
{
    return QFileInfo::exists(fileName) && IsStatementFileName(fileName);
}

void TConversionWorkspace::OpenStatementFile(const QString &fileName)
{
    // A file that cannot be opened still gets an entry, Missing or NotStatement, with no reader
    // and no transactions, so the report lists it; the rows are not rebuilt.
    if (!CanOpen(fileName)) {
        const auto skip = QFileInfo::exists(fileName) ? TLoadedFile::TSkip::NotStatement : TLoadedFile::TSkip::Missing;
        FLoadedFiles.push_back({ fileName, TStatementReader::None, skip, qsizetype(FTransactions.size()), 0 });
        return;
    }
    LoadFile(fileName);
    RebuildRows();
}

namespace {

// Enough of a file to tell a QIF text from a CSV one.
QByteArray headOf(const QString &fileName)
{
    QFile file(fileName);
    // At most 4096 bytes; a folder or a file that cannot be opened gives an empty head, and
    // ChooseStatementReader then has only the name.
    return QFileInfo(fileName).isFile() && file.open(QIODevice::ReadOnly) ? file.read(4096) : QByteArray();
}

} // namespace

void TConversionWorkspace::LoadFile(const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        ShowMessageBox(QStringLiteral("Please rename the file, so it does not have accented characters."),
            { TMessageIcon::Information, TMessageButtons::Ok, std::nullopt });
    // The entry is added first, starting at the current end of FTransactions with no transactions,
    // so every early return below leaves the file recorded with its skip reason.
    const size_t entry = FLoadedFiles.size();
    FLoadedFiles.push_back({ fileName, ChooseStatementReader(fileName, headOf(fileName)),
        TLoadedFile::TSkip::NotSkipped, qsizetype(FTransactions.size()), 0 });
    const TStatementFileLook look = TStatementFileLook::Of(fileName);
    // Empty and binary files are marked before any reader runs, and no transaction is added.
    if (look.Empty || look.Binary) {
        FLoadedFiles[entry].Skipped = look.Empty ? TLoadedFile::TSkip::Empty : TLoadedFile::TSkip::Binary;
        // The raw view shows that nothing was read rather than the bytes of a picture.
        if (FRawViewHandler)
            FRawViewHandler(TStatementLines());
        return;
    }
    // CSV files go their own way: the whole file is read at once and a profile chosen; accounts
    // are not renamed after a CSV file.
    if (FLoadedFiles[entry].Reader == TStatementReader::Csv) {
        loadCsv(FLoadedFiles[entry]);
        return;
    }
    const std::optional<TStatementLines> lines = ReadStatementLines(fileName);
    // An unreadable file is marked and leaves the raw view as it was.
    if (!lines) {
        FLoadedFiles[entry].Skipped = TLoadedFile::TSkip::Unreadable;
        return;
    }

    if (FRawViewHandler)
        FRawViewHandler(*lines);
    // LoadingProgress always answers true, so progress reporting never stops the reading.
    ParseStatementLines(
        *lines, FLoadedFiles[entry].Reader, [this](int mode, int progress) { return LoadingProgress(mode, progress); },
        [this](TParsedTransaction *transaction) { AddTransactionCallback(transaction); });
    // Count is the number of transactions appended since the entry was made.
    FLoadedFiles[entry].Count = qsizetype(FTransactions.size()) - FLoadedFiles[entry].First;
    // The look's early end is kept only for OFX files.
    FLoadedFiles[entry].EndsEarly = look.EndsEarly && FLoadedFiles[entry].Reader == TStatementReader::Ofx;
    // Dates are corrected before accounts are renamed, and both act on every transaction loaded so
    // far, not only this file's.
    CorrectDatesAfterRescan();
    DistinguishAccounts();
}

void TConversionWorkspace::loadCsv(TLoadedFile &file)
{
    QFile input(file.Path);
    QByteArray bytes;
    if (QFileInfo(file.Path).isFile() && input.open(QIODevice::ReadOnly))
        bytes = input.readAll();
    // Covers both a file that could not be opened and one whose reading failed.
    if (input.error() != QFileDevice::NoError || !input.isOpen()) {
        file.Skipped = TLoadedFile::TSkip::Unreadable;
        return;
    }
    if (FRawViewHandler)
        FRawViewHandler(TStatementLines(TCsvTextDecoder::ToUtf8(bytes, QStringLiteral("auto"))));
    const TCsvProfileChoice::TChosen chosen = FCsvProfiles.For(file.Path, bytes);
    // No usable profile: Refused with the refusal's text when a profile refused the file,
    // otherwise NoProfile with the choice's explanation.
    if (!chosen.Found()) {
        file.Skipped = chosen.Refused.IsSet() ? TLoadedFile::TSkip::Refused : TLoadedFile::TSkip::NoProfile;
        file.Problem = chosen.Refused.IsSet() ? chosen.Refused.Text() : chosen.NoProfile;
        return;
    }
    file.Profile = chosen.Profile.DisplayName();
    // The bytes are handed over; they are not used again here.
    TCsvReadResult result = TCSVReader::Read(
        std::move(bytes), chosen.Profile, [this](int mode, int progress) { return LoadingProgress(mode, progress); },
        [this](TParsedTransaction *transaction) { AddTransactionCallback(transaction); });
    // A failed read keeps the transactions it added and its rejected rows, and Count below still
    // counts them.
    if (!result.Succeeded()) {
        file.Skipped = TLoadedFile::TSkip::Refused;
        file.Problem = result.FailureText();
    }
    file.Rejected = std::move(result.Skipped);
    file.Count = qsizetype(FTransactions.size()) - file.First;
    CorrectDatesAfterRescan();
}

void TConversionWorkspace::CorrectDatesAfterRescan()
{
    // Only when TDateHelper asks for a rescan: the confirmed format becomes the preferred one and
    // every loaded raw date is converted again; a date that fails to convert keeps its value.
    if (!TDateHelper::RescanNeeded())
        return;
    TDateHelper::SetConfirmedAsPreferredDateFormat();
    for (TParsedTransaction *transaction : FTransactions) {
        double date = 0;
        if (TDateHelper::ConvertDate(transaction->RawDate(), date, 0))
            transaction->SetDate(date);
    }
}

void TConversionWorkspace::DistinguishAccounts()
{
    // Each account once, in order of first appearance; transactions without an account are passed
    // over.
    std::vector<TParsedAccount *> accounts;
    QSet<const TParsedAccount *> seen;
    for (const TParsedTransaction *transaction : FTransactions) {
        TParsedAccount *account = transaction->Account();
        if (account && !seen.contains(account)) {
            seen.insert(account);
            accounts.push_back(account);
        }
    }
    QSet<QString> identities;
    QHash<QString, QSet<QString>> identitiesByName;
    for (const TParsedAccount *account : accounts) {
        identities.insert(identityOf(*account));
        // Grouped by upper-cased base name, so "Savings" and "SAVINGS" fall into one group.
        identitiesByName[baseNameOf(*account).toUpper()].insert(identityOf(*account));
    }
    // With fewer than two distinct accounts nothing is renamed.
    if (identities.size() < 2)
        return;
    for (TParsedAccount *account : accounts) {
        const QString number = numberOf(*account);
        // Accounts without a number are never renamed.
        if (number.isEmpty())
            continue;
        const QString baseName = baseNameOf(*account);
        // With no base name the raw type and number are used: type "CHECKING" and number "123"
        // give "CHECKING 123", and trimming leaves "123" when the type is empty. A named account
        // gets its number only when another account shares its base name: two "Current" accounts
        // numbered 1 and 2 become "Current 1" and "Current 2".
        if (baseName.isEmpty())
            account->SetAccountName((account->AccountRawType() + u' ' + number).trimmed());
        else if (identitiesByName.value(baseName.toUpper()).size() > 1)
            account->SetAccountName(baseName + u' ' + number);
    }
}

std::vector<TParsedTransaction *> TConversionWorkspace::RecognisedDates() const
{
    std::vector<TParsedTransaction *> dated;
    for (const TLoadedFile &file : FLoadedFiles) {
        // Only QIF and CSV transactions go to the date recogniser; OFX files are passed over.
        if (file.Reader != TStatementReader::Qif && file.Reader != TStatementReader::Csv)
            continue;
        // CSV dates read with a fixed pattern keep no text for the recogniser.
        for (qsizetype i = file.First; i < file.First + file.Count; ++i)
            if (file.Reader == TStatementReader::Qif || !FTransactions[size_t(i)]->RawDate().isEmpty())
                dated.push_back(FTransactions[size_t(i)]);
    }
    return dated;
}

bool TConversionWorkspace::StatementsGiveAccountTypes() const
{
    // True as soon as one transaction's account has a raw type.
    return std::any_of(FTransactions.cbegin(), FTransactions.cend(), [](const TParsedTransaction *transaction) {
        return transaction->Account() && !transaction->Account()->AccountRawType().isEmpty();
    });
}

bool TConversionWorkspace::StatementsNameAccounts() const
{
    return std::any_of(FTransactions.cbegin(), FTransactions.cend(), [](const TParsedTransaction *transaction) {
        return transaction->Account() && !transaction->Account()->AccountName().isEmpty();
    });
}

TDateOrderEvidence TConversionWorkspace::DateOrder() const
{
    // Weighed against the regional order kept since construction.
    return TDateOrderEvidence::Find(RecognisedDates(), FRegionalDateOrder);
}

void TConversionWorkspace::ReadDatesOtherWay()
{
    const TDateOrderEvidence evidence = DateOrder();
    // Nothing changes unless the evidence allows the other order.
    if (!evidence.CanReadOtherWay())
        return;
    // Only the recognised dates are converted again, in the other order; a date that fails keeps
    // its value.
    TDateHelper::SetPreferredDateFormat(TDateOrderEvidence::OtherOrder(evidence.Order));
    for (TParsedTransaction *transaction : RecognisedDates()) {
        double date = 0;
        if (TDateHelper::ConvertDate(transaction->RawDate(), date, 0))
            transaction->SetDate(date);
    }
}

const TRepeatedReferences &TConversionWorkspace::RepeatedReferences() const
{
    // Found at the first request after a rebuild or clear, then reused until the flag is reset.
    if (!FRepeatsFound) {
        FRepeats.Find(FTransactions);
        FRepeatsFound = true;
    }
    return FRepeats;
}

TRepeatedReferences::TMark TConversionWorkspace::RepeatMark(const TParsedTransaction &transaction) const
{
    // Rows are numbered in reading order at each rebuild.
    return RepeatedReferences().MarkAt(transaction.Row() - 1);
}

int TConversionWorkspace::RepeatedRow(const TParsedTransaction &transaction) const
{
    // The zero-based position of the first occurrence becomes a one-based row number again.
    return int(RepeatedReferences().FirstOccurrenceOf(transaction.Row() - 1)) + 1;
}

qsizetype TConversionWorkspace::UntickRepeats()
{
    qsizetype unticked = 0;
    for (TGridRow &row : FRows) {
        // Only ticked rows marked Repeat are unticked; the count tells how many changed.
        if (row.Ticked && RepeatMark(*row.Transaction) == TRepeatedReferences::Repeat) {
            row.Ticked = false;
            ++unticked;
        }
    }
    return unticked;
}

void TConversionWorkspace::UseMemory(const QString &databasePath)
{
    // Any earlier memory is replaced, and the converted-before results must be found again from
    // the new one.
    FMemory = std::make_unique<TConversionMemory>(databasePath);
    FConvertedBeforeFound = false;
}

const TConvertedBefore &TConversionWorkspace::ConvertedBefore() const
{
    // Without a memory nothing is found, yet the flag is still set, so the empty result is reused
    // until reset.
    if (!FConvertedBeforeFound) {
        if (FMemory) {
            FConvertedBefore.Find(FTransactions, *FMemory);
            ReportMemoryProblems(TextIds::MessageMemoryNotWritten);
        }
        FConvertedBeforeFound = true;
    }
    return FConvertedBefore;
}

bool TConversionWorkspace::WasConvertedBefore(const TParsedTransaction &transaction) const
{
    return ConvertedBefore().At(transaction.Row() - 1);
}

qsizetype TConversionWorkspace::SetConvertedBeforeTicked(bool ticked)
{
    qsizetype changed = 0;
    for (TGridRow &row : FRows) {
        // Only rows converted before whose tick differs change and are counted.
        if (row.Ticked != ticked && WasConvertedBefore(*row.Transaction)) {
            row.Ticked = ticked;
            ++changed;
        }
    }
    return changed;
}

void TConversionWorkspace::ForgetConverted(const QString &accountIdentity)
{
    if (!FMemory)
        return;
    // An empty identity forgets every account.
    if (accountIdentity.isEmpty())
        FMemory->ForgetAll();
    else
        FMemory->Forget(accountIdentity);
    ReportMemoryProblems(TextIds::MessageMemoryNotChanged);
    // The next question about converted-before rows reads the memory again.
    FConvertedBeforeFound = false;
}

void TConversionWorkspace::RememberWritten(const QString &fileName, const std::vector<TParsedTransaction *> &written)
{
    // Nothing is recorded without a memory or when nothing was written.
    if (!FMemory || written.empty())
        return;
    // Recorded under the file's absolute path with today's date and the current time; the keys are
    // worked out against all loaded transactions.
    FMemory->Record(QFileInfo(fileName).absoluteFilePath(), QDateTime(Today(), QTime::currentTime()),
        TMemoryKeys(FTransactions).Written(written));
    ReportMemoryProblems(TextIds::MessageMemoryNotWritten);
}

void TConversionWorkspace::ReportMemoryProblems(const TTextId &cannotWrite) const
{
    if (!FMemory)
        return;
    // Each problem is taken from the memory and shown once as a warning; one set aside names where
    // the memory was moved.
    for (const TConversionMemory::TProblem &problem : FMemory->TakeProblems()) {
        const QString text = problem.Kind == TConversionMemory::TProblem::SetAside
            ? TTranslatableTexts::Text(TextIds::MessageMemorySetAside).arg(problem.Detail, problem.SetAsidePath)
            : TTranslatableTexts::Text(cannotWrite).arg(problem.Detail);
        ShowMessageBox(text, { TMessageIcon::Warning, TMessageButtons::Ok, std::nullopt });
    }
}

void TConversionWorkspace::AddTransactionCallback(TParsedTransaction *transaction)
{
    // Null transactions from a reader are dropped.
    if (transaction)
        FTransactions.push_back(transaction);
}

bool TConversionWorkspace::LoadingProgress(int mode, int progress)
{
    if (FProgressHandler)
        FProgressHandler(mode, progress);
    return true;
}

void TConversionWorkspace::RebuildRows()
{
    // Every row is ticked again, in FTransactions order, so sorting and unticking are lost; the
    // caches are reset and the payee mapping is applied anew.
    FRows.clear();
    FRows.reserve(FTransactions.size());
    for (TParsedTransaction *transaction : FTransactions) {
        FRows.push_back({ transaction, true });
        transaction->SetRow(int(FRows.size()));
    }
    FRepeatsFound = false;
    FConvertedBeforeFound = false;
    ApplyPayeeMapping();
}

void TConversionWorkspace::ApplyPayeeMapping()
{
    for (const TGridRow &row : FRows) {
        if (row.Transaction)
            row.Transaction->SetMappedPayee(FPayeeMapping.Apply(row.Transaction->Payee()));
    }
}

void TConversionWorkspace::Clear()
{
    // Each row's transaction is deleted before the lists are emptied.
    for (const TGridRow &row : FRows)
        delete row.Transaction;
    FRows.clear();
    FTransactions.clear();
    FLoadedFiles.clear();
    FRepeatsFound = false;
    FConvertedBeforeFound = false;
}

void TConversionWorkspace::SetAllTicked(bool ticked)
{
    // Rows without a transaction keep their tick.
    for (TGridRow &row : FRows) {
        if (row.Transaction)
            row.Ticked = ticked;
    }
}

void TConversionWorkspace::SetTicked(int row, bool ticked)
{
    // A row number outside the grid is ignored.
    if (row >= 0 && size_t(row) < FRows.size())
        FRows[size_t(row)].Ticked = ticked;
}

void TConversionWorkspace::ChangeAmountSigns()
{
    for (const TGridRow &row : FRows) {
        TParsedTransaction *transaction = row.Transaction;
        if (!transaction)
            continue;
        // In and out amounts swap, and each split part's amount changes sign.
        const double in = transaction->AmountIn();
        transaction->SetAmountIn(transaction->AmountOut());
        transaction->SetAmountOut(in);
        // Through the const view: asking the other for the split parts would give each of a
        // million plain transactions the details block it does not need.
        for (TParsedTransaction *part : std::as_const(*transaction).Split())
            part->SetSplitAmount(-part->SplitAmount());
    }
}

void TConversionWorkspace::FlipRowSign(int row)
{
    // A row outside the grid or without a transaction is ignored; only this transaction's amount
    // changes sign.
    if (row < 0 || size_t(row) >= FRows.size() || !FRows[size_t(row)].Transaction)
        return;
    TParsedTransaction *transaction = FRows[size_t(row)].Transaction;
    transaction->SetAmount(-transaction->Amount());
}

int TConversionWorkspace::CompareRows(
    const TGridRow &first, const TGridRow &second, int column, TSortDirection direction)
{
    const TParsedTransaction *a = first.Transaction;
    const TParsedTransaction *b = second.Transaction;
    // Rows without a transaction compare equal.
    if (!a || !b)
        return 0;
    using V = TParsedTransactionView;
    const V::TCellValue valueA = V::CellValue(*a, column);
    const V::TCellValue valueB = V::CellValue(*b, column);
    // The first value decides whether both are compared as numbers; multiplying by direction
    // reverses the order when it is negative.
    if (valueA.IsNumber())
        return signOf(valueA.Number - valueB.Number) * direction;
    return signOf(QString::localeAwareCompare(valueA.Text, valueB.Text)) * direction;
}

QStringList TConversionWorkspace::LoadedPaths() const
{
    QStringList paths;
    for (const TLoadedFile &file : FLoadedFiles)
        paths << file.Path;
    return paths;
}

std::vector<std::uint32_t> TConversionWorkspace::SortRows(int column, TSortDirection direction)
{
    // Direction 0 leaves the rows as they are and returns an empty order.
    if (direction == 0)
        return {};
    // A million rows compared through their cell texts would take many seconds: each row gets
    // a typed key once, and the sort compares numbers.
    const std::vector<double> keys = sortKeys(FRows, column);
    // order[i] becomes the former index of the row now at i, and is returned so the caller can
    // follow the move.
    std::vector<std::uint32_t> order(FRows.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&keys, direction](std::uint32_t a, std::uint32_t b) {
        // The sort is stable and each direction uses a strict comparison, so rows with equal keys
        // keep their current order.
        return direction > 0 ? keys[a] < keys[b] : keys[a] > keys[b];
    });
    std::vector<TGridRow> sorted;
    sorted.reserve(FRows.size());
    for (const std::uint32_t index : order)
        sorted.push_back(FRows[index]);
    FRows = std::move(sorted);
    return order;
}

bool TConversionWorkspace::HasTickedRow() const
{
    // A ticked row counts only when it holds a transaction.
    return std::any_of(FRows.cbegin(), FRows.cend(), [](const TGridRow &row) { return row.Ticked && row.Transaction; });
}

TConversionWorkspace::TTickCount TConversionWorkspace::CountTicks() const
{
    // Rows without a transaction count neither as rows nor as ticked.
    TTickCount count;
    for (const TGridRow &row : FRows) {
        if (row.Transaction) {
            ++count.Rows;
            count.Ticked += row.Ticked ? 1 : 0;
        }
    }
    return count;
}

std::vector<TParsedTransaction *> TConversionWorkspace::PrepareTransactionList() const
{
    // In the grid's current order, so a sorted grid gives sorted output.
    std::vector<TParsedTransaction *> ticked;
    for (const TGridRow &row : FRows) {
        if (row.Ticked && row.Transaction)
            ticked.push_back(row.Transaction);
    }
    return ticked;
}

bool TConversionWorkspace::CanConvert(const TOutputSettings &settings) const
{
    if (!HasTickedRow()) {
        // No rows at all means nothing was loaded; rows without ticks mean nothing was ticked.
        const TTextId reason = FRows.empty() ? TextIds::MessageNothingLoaded : TextIds::MessageNothingTicked;
        ShowMessageBox(TTranslatableTexts::Text(reason), { TMessageIcon::Information, TMessageButtons::Ok });
        return false;
    }
    // Targets with a date pattern of their own ignore the chosen one.
    if (TQIFWriter::OutputDateFormatForTarget(settings.Options.Target).isEmpty()
        && !TQIFDatePattern(settings.DateFormat).NamesDayMonthAndYear()) {
        // The refused pattern is shown with a pointer to the setting that holds it.
        ShowMessageBox(TTranslatableTexts::Text(TextIds::MessageDatePatternNotADate).arg(settings.DateFormat) + u' '
                + TTranslatableTexts::Text(TextIds::MessageDatePatternSetting),
            { TMessageIcon::Warning, TMessageButtons::Ok });
        return false;
    }
    return true;
}

bool TConversionWorkspace::SaveQIFFile(
    const QString &fileName, const TOutputSettings &settings, TReadBackResult *readBack)
{
    if (!CanConvert(settings))
        return false;
    TQIFParser::SetDateFormat(settings.DateFormat);
    const std::vector<TParsedTransaction *> ticked = PrepareTransactionList();
    QString reason;
    bool written = false;
    // With a read-back the checked save fills it and gives the error text; otherwise the file is
    // written directly, with the reason filled on failure.
    if (readBack) {
        TCheckedSave saved = SaveCheckedQIFFile(fileName, ticked, settings.Options);
        *readBack = std::move(saved.ReadBack);
        written = saved.Written;
        reason = saved.Error;
    } else {
        written = WriteQIFFileSafely(fileName, ticked, settings.Options, nullptr, &reason);
    }
    // The memory records the transactions only after the file was written.
    if (written) {
        RememberWritten(fileName, ticked);
        return true;
    }
    showCannotSave(fileName, reason);
    return false;
}

TOFXOutputOptions TConversionWorkspace::OFXOptions(const TOutputSettings &settings, TOutputFormat format,
    const QHash<const TParsedAccount *, double> &closingBalances) const
{
    TOFXOutputOptions options;
    options.Format = format;
    options.Version = settings.OfxVersion;
    options.ClosingBalances = closingBalances;
    options.DefaultAccountLabel = settings.Options.DefaultAccountLabel;
    options.DefaultAccountType = settings.Options.DefaultAccountType;
    // An account without a currency of its own is in the user's.
    const QString currency = QLocale().currencySymbol(QLocale::CurrencyIsoCode);
    // The locale's currency code is used only when it has three letters.
    if (currency.size() == 3)
        options.DefaultCurrency = currency;
    const std::vector<TParsedTransaction *> ticked = PrepareTransactionList();
    // The institution is the one the settings hold for the first ticked transaction's account.
    if (!ticked.empty()) {
        const QString accountId = TOFXFileWriter::AccountId(ticked.front()->Account(), options.DefaultAccountLabel);
        if (const TOFXInstitution *institution = settings.InstitutionFor(accountId))
            options.Institution = *institution;
    }
    return options;
}

bool TConversionWorkspace::SaveOFXFile(
    const QString &fileName, const TOFXOutputOptions &options, TCheckedOFXSave &saved)
{
    const std::vector<TParsedTransaction *> ticked = PrepareTransactionList();
    // `saved` is filled whatever the outcome; a failure shows the message without a system reason.
    saved = SaveCheckedOFXFile(fileName, ticked, options);
    if (saved.Written) {
        RememberWritten(fileName, ticked);
        return true;
    }
    showCannotSave(fileName, QString());
    return false;
}

std::vector<const TParsedAccount *> TConversionWorkspace::AccountsWithoutBalance(const TOutputSettings &settings) const
{
    std::vector<const TParsedAccount *> accounts;
    QSet<const TParsedAccount *> seen;
    for (const TParsedTransaction *transaction : PrepareTransactionList()) {
        const TParsedAccount *account = transaction->Account();
        // Each account is weighed once; investment accounts are never listed, any other is listed
        // unless it has a ledger balance, including a null account.
        if (seen.contains(account))
            continue;
        seen.insert(account);
        const bool investment = TOFXStatementPlan::KindOf(account, settings.Options.DefaultAccountType)
            == TOFXStatementPlan::TKind::Investment;
        if (!investment && !(account && account->LedgerBalance()))
            accounts.push_back(account);
    }
    return accounts;
}
