#include "TestPaths.h"

#include "helpers/Clock.h"
#include "helpers/DayNumber.h"
#include "helpers/TDateHelper.h"
#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"
#include "settings/TRecordingUserInterface.h"
#include "workspace/TConversionWorkspace.h"
#include "workspace/TOutputSettings.h"
#include "workspace/TParsedTransactionView.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using V = TParsedTransactionView;

const QString Checking = TestDataPath(QStringLiteral("workspace/checking.ofx"));
const QString Card = TestDataPath(QStringLiteral("workspace/card.qfx"));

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
    workspace.SetRawViewHandler([&rawView](const TStatementLines &lines) { rawView = lines.Text(); });
    workspace.OpenStatementFile(Card);
    workspace.OpenStatementFile(Checking);
    ASSERT_EQ(workspace.Rows().size(), 5u);
    for (size_t i = 0; i < workspace.Rows().size(); ++i) {
        EXPECT_EQ(workspace.Rows()[i].Transaction->Row(), int(i + 1));
        EXPECT_TRUE(workspace.Rows()[i].Ticked);
    }
    EXPECT_EQ(workspace.Rows().front().Transaction->Payee(), QStringLiteral("STREAMING SERVICE"));
    EXPECT_TRUE(rawView.contains(QStringLiteral("\n<ACCTTYPE>CHECKING\n")));

    workspace.ClearListView();
    EXPECT_TRUE(workspace.Rows().empty());
    EXPECT_TRUE(workspace.Transactions().empty());
}

TEST(ConversionWorkspace, IgnoresMissingFilesAndOtherExtensions)
{
    QTemporaryDir dir;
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
    workspace.SetPayeeMapping(TPayeeMapping({QStringLiteral("LANDLORD*=Rent")}));
    workspace.OpenStatementFile(Checking);
    ASSERT_EQ(workspace.Rows().size(), 3u);
    EXPECT_EQ(workspace.Rows()[2].Transaction->MappedPayee(), QStringLiteral("Rent"));

    workspace.SortRows(V::colAmount, +1);
    EXPECT_EQ(workspace.Rows().front().Transaction->Amount(), -800);
    // The name column shows the mapped payee ("Rent"); the bank's generic "POS PURCHASE"
    // gave way to the merchant.
    workspace.SortRows(V::colName, -1);
    EXPECT_EQ(payees(workspace.PrepareTransactionList()),
              (QStringList{QStringLiteral("LANDLORD RENT"), QStringLiteral("PAYROLL ACME CORP"),
                           QStringLiteral("CORNER GROCERY")}));

    workspace.SetTicked(1, false);
    EXPECT_EQ(workspace.PrepareTransactionList().size(), 2u);
    workspace.SetAllTicked(false);
    EXPECT_TRUE(workspace.PrepareTransactionList().empty());
    workspace.SetAllTicked(true);

    const double before = workspace.Rows()[0].Transaction->Amount();
    workspace.FlipRowSign(0);
    EXPECT_EQ(workspace.Rows()[0].Transaction->Amount(), -before);
    workspace.FlipRowSign(99);

    // A rebuild returns to reading order, ticks every row and keeps the changed sign.
    workspace.SetTicked(0, false);
    workspace.UpdateTransactionsView();
    EXPECT_EQ(workspace.PrepareTransactionList().size(), 3u);
    EXPECT_EQ(workspace.Rows()[2].Transaction->Amount(), 800);
}

TEST(ConversionWorkspace, ChangeSignsNegatesSplitsAndIsItsOwnInverse)
{
    TParsedAccount account;
    auto *parent = new TParsedTransaction(&account);
    parent->SetAmount(6);
    parent->SetSplitParent(true);
    for (double amount : {10.0, -4.0}) {
        auto *part = new TParsedTransaction(&account);
        part->SetSplitPart(true);
        part->SetSplitAmount(amount);
        parent->Split().push_back(part);
    }
    TConversionWorkspace workspace;
    workspace.AddTransactionCallback(parent);
    workspace.AddTransactionCallback(nullptr);
    workspace.UpdateTransactionsView();
    ASSERT_EQ(workspace.Rows().size(), 1u);

    workspace.ChangeAmountSigns();
    EXPECT_EQ(parent->Amount(), -6);
    EXPECT_EQ(parent->GetSplitAmounts(0), -10);
    EXPECT_EQ(parent->GetSplitAmounts(1), 4);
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
    const TGridRow a{&low, true};
    const TGridRow b{&high, true};
    EXPECT_EQ(TConversionWorkspace::CompareRows(a, b, V::colAmount, +1), -1);
    EXPECT_EQ(TConversionWorkspace::CompareRows(a, b, V::colAmount, -1), 1);
    EXPECT_EQ(TConversionWorkspace::CompareRows(a, b, V::colAmount, 0), 0);
    EXPECT_EQ(TConversionWorkspace::CompareRows(a, a, V::colAmount, +1), 0);
    EXPECT_EQ(TConversionWorkspace::CompareRows(a, {nullptr, true}, V::colAmount, +1), 0);
}

TEST(ConversionWorkspace, DatesAreConvertedAgainAfterARescan)
{
    TScopedToday today(QDate(2026, 6, 1));
    TDateHelper::Initialize();
    TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
    TConversionWorkspace workspace;
    workspace.OpenStatementFile(TestDataPath(QStringLiteral("workspace/day-first-dates.qif")));
    ASSERT_EQ(workspace.Rows().size(), 3u);
    EXPECT_EQ(DateFromDayNumber(workspace.Rows()[0].Transaction->Date()), QDate(2026, 4, 5));
    EXPECT_EQ(DateFromDayNumber(workspace.Rows()[1].Transaction->Date()), QDate(2026, 4, 7));
    EXPECT_EQ(DateFromDayNumber(workspace.Rows()[2].Transaction->Date()), QDate(2026, 4, 25));
    TDateHelper::Initialize();
}

TEST(ConversionWorkspace, SaveFailureShowsTheMessage)
{
    const TScopedRecordingUserInterface userInterface;
    QTemporaryDir dir;
    TConversionWorkspace workspace;
    workspace.OpenStatementFile(Checking);
    const TOutputSettings settings;
    EXPECT_FALSE(workspace.SaveQIFFile(dir.filePath(QStringLiteral("no/such/folder/out.qif")), settings));
    EXPECT_EQ(userInterface.Recorded().MessageTexts(), QStringList{QStringLiteral("Cannot save to this file")});

    const QString written = dir.filePath(QStringLiteral("out.qif"));
    EXPECT_TRUE(workspace.SaveQIFFile(written, settings));
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("PPAYROLL ACME CORP\r\n"));
}

} // namespace
