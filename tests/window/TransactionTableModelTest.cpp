/*
 * Tests that the table model shows a conversion workspace's rows and passes ticks, sorting and
 * edits through to it. Each test builds a workspace, a model over it and a
 * QAbstractItemModelTester that stops the test at the first inconsistency in the model. A change
 * that adds or removes rows runs inside ChangeRows, as Load and the final Clear do. A change that
 * only alters cell values runs inside ChangeCells, as the amount-sign change does.
 */
#include "TestPaths.h"

#include "model/TParsedTransaction.h"
#include "window/TTransactionTableModel.h"
#include "workspace/TConversionWorkspace.h"
#include "workspace/TParsedTransactionView.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace {

using V = TParsedTransactionView;

class TransactionTableModelTest : public ::testing::Test
{
protected:
    TConversionWorkspace FWorkspace;
    // Declared after FWorkspace, so the workspace is built before the model takes it; the tester
    // comes last because it needs the model.
    TTransactionTableModel FModel { FWorkspace };
    QAbstractItemModelTester FTester { &FModel, QAbstractItemModelTester::FailureReportingMode::Fatal };

    void Load()
    {
        FModel.ChangeRows(
            [this] { FWorkspace.OpenStatementFile(TestDataPath(QStringLiteral("workspace/checking.ofx"))); });
    }
};

TEST_F(TransactionTableModelTest, ShowsTheWorkspaceRows)
{
    EXPECT_EQ(FModel.rowCount(), 0);
    EXPECT_EQ(FModel.columnCount(), int(V::ColumnCount));
    Load();
    // The checking statement holds three transactions.
    ASSERT_EQ(FModel.rowCount(), 3);
    const QModelIndex amount = FModel.index(0, V::colAmount);
    // The model shows the same text that the view's ColumnValue gives for the first workspace
    // row's transaction.
    EXPECT_EQ(amount.data().toString(), V::ColumnValue(*FWorkspace.Rows()[0].Transaction, V::colAmount));
    // The horizontal mask drops the vertical alignment bits, so only right versus left is
    // compared.
    EXPECT_EQ(amount.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(FModel.index(0, V::colName).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
        Qt::AlignLeft);
    EXPECT_EQ(FModel.headerData(V::colAmount, Qt::Horizontal).toString(), QStringLiteral("Amount"));
    EXPECT_FALSE(FModel.flags(amount) & Qt::ItemIsEditable);
    EXPECT_FALSE(FModel.flags(amount) & Qt::ItemIsUserCheckable);
    // Only the row column carries a tick box.
    EXPECT_TRUE(FModel.flags(FModel.index(0, V::colRow)) & Qt::ItemIsUserCheckable);
}

TEST_F(TransactionTableModelTest, TicksAndSortsThroughTheWorkspace)
{
    Load();
    const QModelIndex tick = FModel.index(1, V::colRow);
    EXPECT_EQ(tick.data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    // A tick set on model row 1 is stored on workspace row 1.
    EXPECT_TRUE(FModel.setData(tick, Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_FALSE(FWorkspace.Rows()[1].Ticked);
    // A check state on any column but the row column is refused.
    EXPECT_FALSE(FModel.setData(FModel.index(1, V::colName), Qt::Unchecked, Qt::CheckStateRole));

    FModel.sort(V::colAmount, Qt::DescendingOrder);
    EXPECT_EQ(FModel.index(0, V::colAmount).data().toString(), QStringLiteral("2,150.00"));
    // The tick moves with its row.
    EXPECT_EQ(FModel.index(0, V::colRow).data().toString(), QStringLiteral("2"));
    // The largest amount belongs to row number 2, the one unticked above, so the tick followed the
    // sort.
    EXPECT_EQ(FModel.index(0, V::colRow).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);

    // The sign change keeps the sorted order, so the same first row now reads -2,150.00.
    FModel.ChangeCells([this] { FWorkspace.ChangeAmountSigns(); });
    EXPECT_EQ(FModel.index(0, V::colAmount).data().toString(), QStringLiteral("-2,150.00"));
    FModel.ChangeRows([this] { FWorkspace.Clear(); });
    EXPECT_EQ(FModel.rowCount(), 0);
}

} // namespace
