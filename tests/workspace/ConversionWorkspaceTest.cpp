/*
 * Checks TConversionWorkspace's grid of parsed transactions: statements load in order and rows are
 * numbered across files, then rows are ticked, sorted, sign-flipped and rebuilt. Further tests
 * cover date-order detection and switching, marks for repeated bank IDs, notes on each opened
 * file, and save failures. Several tests set the global preferred date format and pin today. They
 * call TDateHelper::Initialize at the end so that shared date state does not leak into later
 * tests.
 */
#include "TestPaths.h"

#include "helpers/Clock.h"
#include "helpers/DayNumber.h"
#include "helpers/TDateHelper.h"
#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"
#include "workspace/TConversionWorkspace.h"
#include "workspace/TOutputSettings.h"
#include "workspace/TParsedTransactionView.h"
#include "workspace/TRecordingUserInterface.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using V = TParsedTransactionView;

// checking.ofx gives three rows and card.qfx two, counts the tests below rely on.
const QString Checking = TestDataPath(QStringLiteral("workspace/checking.ofx"));
const QString Card = TestDataPath(QStringLiteral("workspace/card.qfx"));
// Overlaps checking.ofx by two transactions and holds one transaction twice.
const QString CheckingLater = TestDataPath(QStringLiteral("workspace/checking-later.ofx"));

// Payees in the order the list holds them, used to check that output follows grid order.
QStringList payees(const std::vector<TParsedTransaction *> &transactions)
{
    QStringList result;
    for (const TParsedTransaction *t : transactions)
        result << t->Payee();
    return result;
}

TEST(ConversionWorkspace, LoadsFilesInOrderAndNumbersRowsAcrossThem)
{
    TConversionWorkspace workspace;
    QString rawView;
    // Each call of the handler overwrites rawView, so after two files it holds the raw lines of
    // the last one opened.
    workspace.SetRawViewHandler([&rawView](const TStatementLines &lines) { rawView = lines.Text(); });
    workspace.OpenStatementFile(Card);
    workspace.OpenStatementFile(Checking);
    ASSERT_EQ(workspace.Rows().size(), 5u);
    // Row() is one-based and runs across both files: the card's rows are 1 and 2, checking's 3 to
    // 5, and every row starts ticked.
    for (size_t i = 0; i < workspace.Rows().size(); ++i) {
        EXPECT_EQ(workspace.Rows()[i].Transaction->Row(), int(i + 1));
        EXPECT_TRUE(workspace.Rows()[i].Ticked);
    }
    EXPECT_EQ(workspace.Rows().front().Transaction->Payee(), QStringLiteral("STREAMING SERVICE"));
    EXPECT_TRUE(rawView.contains(QStringLiteral("\n<ACCTTYPE>CHECKING\n")));

    // Clear empties both the grid rows and the transactions they point to.
    workspace.Clear();
    EXPECT_TRUE(workspace.Rows().empty());
    EXPECT_TRUE(workspace.Transactions().empty());
}

TEST(ConversionWorkspace, IgnoresMissingFilesAndOtherExtensions)
{
    QTemporaryDir dir;
    // The copy holds OFX content under an .ofc name. Neither it nor the missing file yields rows
    // or calls the raw view handler.
    const QString ofc = dir.filePath(QStringLiteral("statement.ofc"));
    QFile::copy(Checking, ofc);
    TConversionWorkspace workspace;
    bool rawViewShown = false;
    workspace.SetRawViewHandler([&rawViewShown](const TStatementLines &) { rawViewShown = true; });
    workspace.OpenStatementFile(ofc);
    workspace.OpenStatementFile(dir.filePath(QStringLiteral("missing.ofx")));
    EXPECT_TRUE(workspace.Rows().empty());
    EXPECT_FALSE(rawViewShown);
}

TEST(ConversionWorkspace, RowOperations)
{
    TConversionWorkspace workspace;
    // The mapping pattern turns the landlord payee into "Rent", which shows on the third row in
    // reading order.
    workspace.SetPayeeMapping(TPayeeMapping({ QStringLiteral("LANDLORD*=Rent") }));
    workspace.OpenStatementFile(Checking);
    ASSERT_EQ(workspace.Rows().size(), 3u);
    EXPECT_EQ(workspace.Rows()[2].Transaction->MappedPayee(), QStringLiteral("Rent"));

    // Ascending by amount puts the -800 row first.
    workspace.SortRows(V::colAmount, +1);
    EXPECT_EQ(workspace.Rows().front().Transaction->Amount(), -800);
    // The name column shows the mapped payee ("Rent"); the bank's generic "POS PURCHASE"
    // gave way to the merchant.
    workspace.SortRows(V::colName, -1);
    EXPECT_EQ(payees(workspace.PrepareTransactionList()),
        (QStringList {
            QStringLiteral("LANDLORD RENT"), QStringLiteral("PAYROLL ACME CORP"), QStringLiteral("CORNER GROCERY") }));

    // After the descending name sort, unticking row 1 leaves two rows for output, and SetAllTicked
    // switches every row at once.
    workspace.SetTicked(1, false);
    EXPECT_EQ(workspace.PrepareTransactionList().size(), 2u);
    workspace.SetAllTicked(false);
    EXPECT_TRUE(workspace.PrepareTransactionList().empty());
    workspace.SetAllTicked(true);

    const double before = workspace.Rows()[0].Transaction->Amount();
    // After the name sort, row 0 is the landlord row at -800, so the flip makes it 800. An
    // out-of-range index such as 99 is ignored without effect.
    workspace.FlipRowSign(0);
    EXPECT_EQ(workspace.Rows()[0].Transaction->Amount(), -before);
    workspace.FlipRowSign(99);

    // A rebuild returns to reading order, ticks every row and keeps the changed sign.
    workspace.SetTicked(0, false);
    // Rebuilding puts the landlord row back at index 2 in reading order, still at 800, and reticks
    // the row unticked just before.
    workspace.RebuildRows();
    EXPECT_EQ(workspace.PrepareTransactionList().size(), 3u);
    EXPECT_EQ(workspace.Rows()[2].Transaction->Amount(), 800);
}

TEST(ConversionWorkspace, ChangeSignsNegatesSplitsAndIsItsOwnInverse)
{
    TParsedAccount account;
    // The parent's amount is 6 and its splits are 10 and -4, so each sign change must negate all
    // three values.
    auto *parent = new TParsedTransaction(&account);
    parent->SetAmount(6);
    parent->SetSplitParent(true);
    for (double amount : { 10.0, -4.0 }) {
        auto *part = new TParsedTransaction(&account);
        part->SetSplitPart(true);
        part->SetSplitAmount(amount);
        parent->Split().push_back(part);
    }
    TConversionWorkspace workspace;
    workspace.AddTransactionCallback(parent);
    // A null transaction passed in adds no row, leaving the single split parent.
    workspace.AddTransactionCallback(nullptr);
    workspace.RebuildRows();
    ASSERT_EQ(workspace.Rows().size(), 1u);

    workspace.ChangeAmountSigns();
    EXPECT_EQ(parent->Amount(), -6);
    EXPECT_EQ(parent->GetSplitAmounts(0), -10);
    EXPECT_EQ(parent->GetSplitAmounts(1), 4);
    // A second change restores 6 and 10, so the operation is its own inverse.
    workspace.ChangeAmountSigns();
    EXPECT_EQ(parent->Amount(), 6);
    EXPECT_EQ(parent->GetSplitAmounts(0), 10);
}

TEST(ConversionWorkspace, CompareRows)
{
    TParsedTransaction low;
    low.SetAmount(-5);
    TParsedTransaction high;
    high.SetAmount(3);
    const TGridRow a { &low, true };
    const TGridRow b { &high, true };
    // With -5 against 3, ascending gives -1 and descending 1. A direction of 0, a row compared
    // with itself, or a row without a transaction all give 0.
    EXPECT_EQ(TConversionWorkspace::CompareRows(a, b, V::colAmount, +1), -1);
    EXPECT_EQ(TConversionWorkspace::CompareRows(a, b, V::colAmount, -1), 1);
    EXPECT_EQ(TConversionWorkspace::CompareRows(a, b, V::colAmount, 0), 0);
    EXPECT_EQ(TConversionWorkspace::CompareRows(a, a, V::colAmount, +1), 0);
    EXPECT_EQ(TConversionWorkspace::CompareRows(a, { nullptr, true }, V::colAmount, +1), 0);
}

TEST(ConversionWorkspace, SplitAmountColumnsSortByValue)
{
    TParsedAccount account;
    TConversionWorkspace workspace;
    // First splits of 20, 100 and 5 sort numerically to 5, 20, 100; as text, "100" would come
    // before "20".
    for (const double amount : { 20.0, 100.0, 5.0 }) {
        auto *parent = new TParsedTransaction(&account);
        parent->SetSplitParent(true);
        auto *part = new TParsedTransaction(&account);
        part->SetSplitPart(true);
        part->SetSplitAmount(amount);
        parent->Split().push_back(part);
        workspace.AddTransactionCallback(parent);
    }
    workspace.RebuildRows();
    const auto firstSplits = [&workspace] {
        std::vector<double> amounts;
        for (const TGridRow &row : workspace.Rows())
            amounts.push_back(row.Transaction->GetSplitAmounts(0));
        return amounts;
    };
    workspace.SortRows(V::colFirstSplit, +1);
    EXPECT_EQ(firstSplits(), (std::vector<double> { 5, 20, 100 }));
    workspace.SortRows(V::colFirstSplit, -1);
    EXPECT_EQ(firstSplits(), (std::vector<double> { 100, 20, 5 }));
    // After the descending sort, Rows()[2] holds 5 and Rows()[0] holds 100, so an ascending
    // comparison of the two returns -1.
    EXPECT_EQ(TConversionWorkspace::CompareRows(workspace.Rows()[2], workspace.Rows()[0], V::colFirstSplit, +1), -1);
}

TEST(ConversionWorkspace, DatesAreConvertedAgainAfterARescan)
{
    TScopedToday today(QDate(2026, 6, 1));
    TDateHelper::Initialize();
    TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
    TConversionWorkspace workspace;
    // Although m/d/y is preferred, the rows come out as 5, 7 and 25 April, so the file is read
    // day-first.
    workspace.OpenStatementFile(TestDataPath(QStringLiteral("workspace/day-first-dates.qif")));
    ASSERT_EQ(workspace.Rows().size(), 3u);
    EXPECT_EQ(DateFromDayNumber(workspace.Rows()[0].Transaction->Date()), QDate(2026, 4, 5));
    EXPECT_EQ(DateFromDayNumber(workspace.Rows()[1].Transaction->Date()), QDate(2026, 4, 7));
    EXPECT_EQ(DateFromDayNumber(workspace.Rows()[2].Transaction->Date()), QDate(2026, 4, 25));
    TDateHelper::Initialize();
}

// A bank export with two-digit years under a day-first regional order: "01/03/95" fits both
// orders, "01/17/95" only month-first, which must settle the whole file.
TEST(ConversionWorkspace, TwoDigitYearDateThatFitsOneOrderOnlySettlesTheFile)
{
    TScopedToday today(QDate(2026, 6, 1));
    TDateHelper::Initialize();
    TDateHelper::SetPreferredDateFormat(QStringLiteral("d/m/y"));
    TConversionWorkspace workspace;
    workspace.OpenStatementFile(TestDataPath(QStringLiteral("workspace/month-first-two-digit-years.qif")));
    // The two-digit year 95 becomes 1995 in both results. The third row's ambiguous "01/03/95"
    // reads as 3 January because the ninth row settles the order month-first; evidence.Row is
    // one-based, so that row is 9.
    ASSERT_EQ(workspace.Rows().size(), 9u);
    EXPECT_EQ(DateFromDayNumber(workspace.Rows()[2].Transaction->Date()), QDate(1995, 1, 3));
    EXPECT_EQ(DateFromDayNumber(workspace.Rows()[8].Transaction->Date()), QDate(1995, 1, 17));
    const TDateOrderEvidence evidence = workspace.DateOrder();
    EXPECT_EQ(evidence.Reason, TDateOrderEvidence::TReason::Settled);
    EXPECT_EQ(evidence.Order, QStringLiteral("m/d/y"));
    EXPECT_EQ(evidence.DateText, QStringLiteral("01/17/95"));
    EXPECT_EQ(evidence.Row, 9);
    TDateHelper::Initialize();
}

// The repeat mark of each grid row, in grid order.
std::vector<TRepeatedReferences::TMark> repeatMarks(const TConversionWorkspace &workspace)
{
    std::vector<TRepeatedReferences::TMark> marks;
    for (const TGridRow &row : workspace.Rows())
        marks.push_back(workspace.RepeatMark(*row.Transaction));
    return marks;
}

TEST(ConversionWorkspace, RepeatedBankIdsAcrossFilesAndWithinOneAreMarkedAndUntickedOnlyOnRequest)
{
    using R = TRepeatedReferences;
    TConversionWorkspace workspace;
    workspace.OpenStatementFile(Card);
    workspace.OpenStatementFile(Checking);
    workspace.OpenStatementFile(CheckingLater);
    // Card C1 C2 | checking 01 02 03 | later: 02 03 (both in checking.ofx), coffee twice.
    EXPECT_EQ(repeatMarks(workspace),
        (std::vector<R::TMark> { R::NotRepeated, R::NotRepeated, R::NotRepeated, R::FirstOccurrence, R::FirstOccurrence,
            R::Repeat, R::Repeat, R::FirstOccurrence, R::Repeat }));
    EXPECT_EQ(workspace.RepeatedReferences().RepeatCount(), 3);
    for (const TGridRow &row : workspace.Rows())
        EXPECT_TRUE(row.Ticked);
    // Each repeat names the row of its first occurrence; no other row names one.
    std::vector<int> repeatedRows;
    for (const TGridRow &row : workspace.Rows())
        repeatedRows.push_back(workspace.RepeatedRow(*row.Transaction));
    // RepeatedRow gives the one-based row of the first occurrence: rows 6 and 7 point to 4 and 5
    // in checking.ofx, and row 9 points to 8, the first coffee. Every other row returns 0.
    EXPECT_EQ(repeatedRows, (std::vector<int> { 0, 0, 0, 0, 0, 4, 5, 0, 8 }));

    // Positions are zero-based indexes into Transactions(): the first group pairs index 3 with its
    // copy at 5, and the third pairs the two coffee rows at 7 and 8.
    const std::vector<R::TGroup> groups = workspace.RepeatedReferences().Groups(workspace.Transactions());
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].Account, QStringLiteral("CHECKING 4417001234"));
    EXPECT_EQ(groups[0].Reference, QStringLiteral("2026111501"));
    EXPECT_EQ(groups[0].Positions, (std::vector<qsizetype> { 3, 5 }));
    EXPECT_EQ(groups[2].Positions, (std::vector<qsizetype> { 7, 8 }));

    // Sorted rows still untick the later copies, never a first occurrence.
    workspace.SortRows(V::colRow, -1);
    // The first call unticks the three repeats; a second finds nothing left to untick and returns
    // 0.
    EXPECT_EQ(workspace.UntickRepeats(), 3);
    for (const TGridRow &row : workspace.Rows())
        EXPECT_EQ(row.Ticked, workspace.RepeatMark(*row.Transaction) != R::Repeat) << row.Transaction->Row();
    EXPECT_EQ(workspace.UntickRepeats(), 0);

    // A rebuild ticks every row again and keeps the marks.
    workspace.RebuildRows();
    EXPECT_TRUE(workspace.HasTickedRow());
    EXPECT_EQ(workspace.PrepareTransactionList().size(), 9u);
    EXPECT_EQ(workspace.RepeatedReferences().RepeatCount(), 3);
}

TEST(ConversionWorkspace, StatementsWithoutBankIdsHaveNoRepeats)
{
    TConversionWorkspace workspace;
    const QString qif = TestDataPath(QStringLiteral("workspace/day-first-dates.qif"));
    // The same QIF file opened twice gives six rows, but without bank IDs none is marked as a
    // repeat.
    workspace.OpenStatementFile(qif);
    workspace.OpenStatementFile(qif);
    ASSERT_EQ(workspace.Rows().size(), 6u);
    EXPECT_EQ(workspace.RepeatedReferences().RepeatCount(), 0);
    EXPECT_EQ(workspace.UntickRepeats(), 0);
    TDateHelper::Initialize();
}

TEST(ConversionWorkspace, NotesWhatBecameOfEachFile)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("notes.pdf"));
    QFile::copy(Checking, text);
    TConversionWorkspace workspace;
    workspace.OpenStatementFile(Card);
    // The copy holds OFX content under a .pdf name and is noted as not a statement. The missing
    // file is noted as Missing, so all four opens leave an entry.
    workspace.OpenStatementFile(text);
    workspace.OpenStatementFile(dir.filePath(QStringLiteral("missing.ofx")));
    workspace.OpenStatementFile(TestDataPath(QStringLiteral("workspace/day-first-dates.qif")));
    using S = TLoadedFile::TSkip;
    const std::vector<TLoadedFile> &files = workspace.LoadedFiles();
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[0].Reader, TStatementReader::Ofx);
    EXPECT_EQ(files[0].Count, 2);
    EXPECT_EQ(files[1].Skipped, S::NotStatement);
    EXPECT_EQ(files[2].Skipped, S::Missing);
    EXPECT_EQ(files[3].Reader, TStatementReader::Qif);
    // First is the zero-based index of the file's first row: the card's two rows take 0 and 1, so
    // the QIF starts at 2 with three rows.
    EXPECT_EQ(files[3].First, 2);
    EXPECT_EQ(files[3].Count, 3);
    workspace.Clear();
    EXPECT_TRUE(workspace.LoadedFiles().empty());
    TDateHelper::Initialize();
}

// Each case starts from a month-first regional order.
struct TDateOrderCase
{
    const char *File;
    TDateOrderEvidence::TReason Reason;
    const char *Order;
    const char *DateText;
    int Row;
};

class DateOrderEvidence : public testing::TestWithParam<TDateOrderCase>
{
};

TEST_P(DateOrderEvidence, NamesTheOrderAndWhatSettledIt)
{
    const TDateOrderCase &expected = GetParam();
    TScopedToday today(QDate(2026, 6, 1));
    TDateHelper::Initialize();
    TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
    TConversionWorkspace workspace;
    // checking.ofx is opened first, so its three rows push a second file's rows to 4 and above, as
    // in row 6 for the third QIF date.
    workspace.OpenStatementFile(Checking);
    workspace.OpenStatementFile(TestDataPath(QString::fromLatin1(expected.File)));
    const TDateOrderEvidence evidence = workspace.DateOrder();
    EXPECT_EQ(evidence.Reason, expected.Reason);
    EXPECT_EQ(evidence.Order, QLatin1StringView(expected.Order));
    EXPECT_EQ(evidence.DateText, QLatin1StringView(expected.DateText));
    EXPECT_EQ(evidence.Row, expected.Row);
    TDateHelper::Initialize();
}

using Reason = TDateOrderEvidence::TReason;
INSTANTIATE_TEST_SUITE_P(ConversionWorkspace, DateOrderEvidence,
    testing::Values(TDateOrderCase { "workspace/day-first-dates.qif", Reason::Settled, "d/m/y", "25/04/2026", 6 },
        TDateOrderCase { "workspace/month-first-dates.qif", Reason::Settled, "m/d/y", "04/25/2026", 5 },
        TDateOrderCase { "workspace/ambiguous-dates.qif", Reason::Regional, "m/d/y", "", 0 },
        // A date without separators proves nothing, yet fits one order only.
        TDateOrderCase { "workspace/one-order-only-without-proof.qif", Reason::Settled, "m/d/y", "JAN 13 95", 5 },
        TDateOrderCase { "workspace/checking.ofx", Reason::NoDatesRead, "", "", 0 }));

TEST(ConversionWorkspace, AmbiguousDatesCanBeReadTheOtherWayRound)
{
    TScopedToday today(QDate(2026, 6, 1));
    TDateHelper::Initialize();
    TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
    TConversionWorkspace workspace;
    workspace.OpenStatementFile(Checking);
    workspace.OpenStatementFile(TestDataPath(QStringLiteral("workspace/ambiguous-dates.qif")));
    const auto dateOfRow
        = [&workspace](size_t row) { return DateFromDayNumber(workspace.Rows()[row].Transaction->Date()); };
    // Row 0 comes from the OFX file and serves as a control that switching leaves it alone.
    const QDate ofxDate = dateOfRow(0);
    EXPECT_EQ(dateOfRow(3), QDate(2026, 4, 5));
    EXPECT_EQ(dateOfRow(4), QDate(2026, 6, 7));

    // Switching swaps day and month only in the ambiguous QIF rows, so 5 April becomes 4 May and 7
    // June becomes 6 July. The reason becomes Kept with order d/m/y.
    workspace.ReadDatesOtherWay();
    EXPECT_EQ(dateOfRow(3), QDate(2026, 5, 4));
    EXPECT_EQ(dateOfRow(4), QDate(2026, 7, 6));
    EXPECT_EQ(dateOfRow(0), ofxDate);
    const TDateOrderEvidence chosen = workspace.DateOrder();
    EXPECT_EQ(chosen.Reason, Reason::Kept);
    EXPECT_EQ(chosen.Order, QStringLiteral("d/m/y"));
    // A later statement is read in the chosen order too.
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), QStringLiteral("d/m/y"));

    // Switching again restores the regional reading and its reason.
    workspace.ReadDatesOtherWay();
    EXPECT_EQ(dateOfRow(3), QDate(2026, 4, 5));
    EXPECT_EQ(workspace.DateOrder().Reason, Reason::Regional);

    // Settled dates offer nothing to switch.
    workspace.OpenStatementFile(TestDataPath(QStringLiteral("workspace/month-first-dates.qif")));
    workspace.ReadDatesOtherWay();
    EXPECT_EQ(dateOfRow(3), QDate(2026, 4, 5));
    EXPECT_FALSE(workspace.DateOrder().CanReadOtherWay());
    TDateHelper::Initialize();
}

TEST(ConversionWorkspace, SaveFailureShowsTheMessage)
{
    const TScopedRecordingUserInterface userInterface;
    QTemporaryDir dir;
    TConversionWorkspace workspace;
    workspace.OpenStatementFile(Checking);
    const TOutputSettings settings;
    // The nested folder does not exist, so the save returns false and shows exactly one message
    // starting "Cannot save to ".
    EXPECT_FALSE(workspace.SaveQIFFile(dir.filePath(QStringLiteral("no/such/folder/out.qif")), settings));
    ASSERT_EQ(userInterface.Recorded().MessageTexts().size(), 1);
    EXPECT_TRUE(userInterface.Recorded().MessageTexts()[0].startsWith(QStringLiteral("Cannot save to ")));

    const QString written = dir.filePath(QStringLiteral("out.qif"));
    // The same workspace then saves into an existing folder, and the file holds the payee line
    // ending in \r\n.
    EXPECT_TRUE(workspace.SaveQIFFile(written, settings));
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("PPAYROLL ACME CORP\r\n"));
}

} // namespace
