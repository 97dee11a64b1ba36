/*
 * Tests the two-column translation model, which holds one row per line of the list given first to
 * Load. Column 0 shows either a section line or the text the second list gives for the row's key,
 * and column 1 shows the row's editable value. The second list may be std::nullopt. The fixture
 * sets both column titles and loads one section and one key before each test. Edits go through
 * setData, which reports ValueEdited and dataChanged only when the value really changes. A new
 * column title is announced through headerDataChanged.
 */
#include "window/TTranslationTableModel.h"

#include <QAbstractItemModelTester>
#include <QFont>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class TranslationTableModelTest : public testing::Test
{
protected:
    TranslationTableModelTest()
    {
        FModel.SetColumnTitle(TTranslationTableModel::ColumnOriginal, u"Original"_s);
        FModel.SetColumnTitle(TTranslationTableModel::ColumnTranslation, u"\u00DCbersetzung"_s);
        // "[TfmMain]" is a section row with nothing in column 1. "10003=Browse" is a key row whose
        // column 1 holds "Browse" and whose column 0 holds the second list's text for key 10003.
        FModel.Load(QStringList { u"[TfmMain]"_s, u"10003=Browse"_s }, QStringList { u"10003=Durchsuchen"_s });
    }

    QModelIndex At(int row, int column) const { return FModel.index(row, column); }

    TTranslationTableModel FModel;
    QAbstractItemModelTester FTester { &FModel, QAbstractItemModelTester::FailureReportingMode::Fatal };
};

TEST_F(TranslationTableModelTest, ShowsTheBaseTextBesideTheValueUnderTheColumnTitles)
{
    ASSERT_EQ(FModel.rowCount(), 2);
    ASSERT_EQ(FModel.columnCount(), 2);
    EXPECT_EQ(FModel.headerData(0, Qt::Horizontal).toString(), u"Original"_s);
    EXPECT_EQ(FModel.headerData(1, Qt::Horizontal).toString(), u"\u00DCbersetzung"_s);
    EXPECT_EQ(FModel.data(At(0, 0)).toString(), u"[TfmMain]"_s);
    EXPECT_EQ(FModel.data(At(0, 1)).toString(), QString());
    // Only the section row gets a bold font; a key row returns no font at all.
    EXPECT_TRUE(FModel.data(At(0, 0), Qt::FontRole).value<QFont>().bold()) << "a header stands out";
    EXPECT_EQ(FModel.data(At(1, 0)).toString(), u"Durchsuchen"_s);
    EXPECT_EQ(FModel.data(At(1, 1)).toString(), u"Browse"_s);
    EXPECT_FALSE(FModel.data(At(1, 1), Qt::FontRole).isValid());
}

TEST_F(TranslationTableModelTest, OnlyTheValueOfAKeyRowIsEditable)
{
    const struct
    {
        int Row;
        int Column;
        bool Editable;
    } cases[] = { { 0, 0, false }, { 0, 1, false }, { 1, 0, false }, { 1, 1, true } };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Row << ',' << c.Column);
        EXPECT_EQ(FModel.flags(At(c.Row, c.Column)).testFlag(Qt::ItemIsEditable), c.Editable);
        // setData accepts exactly where flags report the cell as editable. So the single accepted
        // write puts "typed" into row 1.
        EXPECT_EQ(FModel.setData(At(c.Row, c.Column), u"typed"_s), c.Editable);
    }
    EXPECT_EQ(FModel.Rows().Rows()[1].Value, u"typed"_s);
    // The refused write to the section row leaves its name as loaded.
    EXPECT_EQ(FModel.Rows().Rows()[0].Name, u"[TfmMain]"_s);
}

TEST_F(TranslationTableModelTest, OnlyAChangedValueCountsAsAnEdit)
{
    QSignalSpy edits(&FModel, &TTranslationTableModel::ValueEdited);
    QSignalSpy changes(&FModel, &QAbstractItemModel::dataChanged);
    // The spies are connected before this Load, so the single dataChanged expected below shows
    // that reloading emits none.
    FModel.Load(QStringList { u"1=a"_s }, std::nullopt);
    // Writing the value the row already holds returns false and raises no ValueEdited.
    EXPECT_FALSE(FModel.setData(At(0, 1), u"a"_s));
    EXPECT_EQ(edits.count(), 0);
    EXPECT_TRUE(FModel.setData(At(0, 1), u"b"_s));
    EXPECT_EQ(edits.count(), 1);
    ASSERT_EQ(changes.count(), 1);
    // The first argument of dataChanged is the top-left index, which here is the edited cell.
    EXPECT_EQ(changes[0][0].value<QModelIndex>(), At(0, 1));
}

TEST_F(TranslationTableModelTest, NewColumnTitleIsAnnounced)
{
    QSignalSpy announced(&FModel, &QAbstractItemModel::headerDataChanged);
    FModel.SetColumnTitle(TTranslationTableModel::ColumnTranslation, u"Translation"_s);
    ASSERT_EQ(announced.count(), 1);
    // The arguments of headerDataChanged are orientation, first and last, so argument 1 is the
    // first changed section.
    EXPECT_EQ(announced[0][1].toInt(), 1);
    EXPECT_EQ(FModel.headerData(1, Qt::Horizontal).toString(), u"Translation"_s);
}

} // namespace
