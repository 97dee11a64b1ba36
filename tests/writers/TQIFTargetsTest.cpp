/*
 * Checks every QIF target against a table written out by hand: the display texts and their order,
 * the fixed date pattern, the charset for a Hebrew choice, and the shape of a small assembled
 * file. The parameterized fixture runs each row through TQIFWriter, TQIFFileEncoding and
 * TQIFFileAssembler. TQIFWriter's date pattern is shared static state, so the fixture sets it
 * before each test and restores it afterwards.
 */
#include "writers/TQIFTargets.h"

#include "WriterTestSupport.h"
#include "writers/TQIFFileAssembler.h"
#include "writers/TQIFFileEncoding.h"
#include "writers/TQIFWriter.h"

#include <gtest/gtest.h>

namespace {

using enum TAccountBlockRule;

// The targets as the importing programs want them, written out independently of the table.
struct TTargetCase
{
    // Equals the row's position in the table, which the order test relies on.
    std::uint8_t Id;
    const char *DisplayText;
    // Empty for targets that take the writer's own pattern, which is what
    // OutputDateFormatForTarget is expected to report for them.
    const char *FixedDatePattern;
    // 5 March 2018 in the target's pattern; user-pattern targets use "YYYY-MM-DD" here.
    const char *DateText;
    // With Never, no account blocks are written. With InvestmentOnly, only the brokerage block is
    // written, and with Always both blocks are, as ShapesTheFile expects.
    TAccountBlockRule AccountBlock;
    bool ClearedLine;
    // Only NetSuite repeats the "!Type:Bank" header before the second bank record.
    bool HeaderBeforeEveryRecord;
    // Set only for YNAB, whose charset stays UTF-8 whatever encoding is chosen.
    bool Utf8;
};

const TTargetCase Targets[] = {
    { 0, "Quicken 2018 for PC", "MM/DD'YYYY", "03/05'2018", InvestmentOnly, true, false, false },
    { 1, "Quicken 2017 for PC", "MM/DD'YYYY", "03/05'2018", Always, true, false, false },
    { 2, "Quicken 2015-16 for PC", "MM/DD'YYYY", "03/05'2018", InvestmentOnly, true, false, false },
    { 3, "Quicken 2014 or earlier", "MM/DD'YYYY", "03/05'2018", Always, true, false, false },
    { 4, "MS Money or other", "", "2018-03-05", Never, true, false, false },
    { 5, "NetSuite", "DD/MM/YYYY", "05/03/2018", Never, false, true, false },
    { 6, "MYOB", "DD/MM/YY", "05/03/18", Never, false, false, false },
    { 7, "Reckon", "DD/MM/YYYY", "05/03/2018", Never, true, false, false },
    { 8, "YNAB", "", "2018-03-05", Never, true, false, true },
    { 9, "Quicken 2007 for Mac", "MM/DD'YYYY", "03/05'2018", Always, true, false, false },
    { 10, "AccountEdge", "DD/MM/YYYY", "05/03/2018", Never, false, false, false },
    { 11, "old MS Money non US", "DD/MM/YYYY", "05/03/2018", Never, false, false, false },
    { 12, "Quicken French 2015-16", "MM/DD'YYYY", "03/05'2018", InvestmentOnly, true, false, false },
    { 13, "Quicken French before 2015-16", "MM/DD'YYYY", "03/05'2018", Always, true, false, false },
};

TEST(QIFTargetList, HasTheFourteenTargetsInOrder)
{
    QStringList expected;
    for (const TTargetCase &target : Targets)
        expected << Text(target.DisplayText);
    EXPECT_EQ(TQIFTargets::DisplayTexts(), expected);
    // Count must match the row count, so a target added to one table but not the other fails here.
    EXPECT_EQ(TQIFTargets::Count, std::size(Targets));
}

TEST(QIFTargetList, UnknownIdentifierActsAsTheFirstTarget)
{
    // An identifier past the table, here 200, and Count itself, one past the last target, both act
    // as the first target.
    EXPECT_EQ(TQIFTargets::Info(200).DisplayText, Text("Quicken 2018 for PC"));
    EXPECT_EQ(TQIFWriter::OutputDateFormatForTarget(TQIFTargets::Count), Text("MM/DD'YYYY"));
}

class QIFTargetTest : public ::testing::TestWithParam<TTargetCase>
{
protected:
    void SetUp() override
    {
        FPreviousPattern = TQIFWriter::DateFormat();
        // Fixed so that user-pattern targets produce the DateText of their rows, "2018-03-05".
        TQIFWriter::SetDateFormat(Text("YYYY-MM-DD"));
    }
    // Restores the pattern so that later tests see the value they had before.
    void TearDown() override { TQIFWriter::SetDateFormat(FPreviousPattern); }

    QString FPreviousPattern;
};

TEST_P(QIFTargetTest, OutputDateFormatIsTheFixedPattern)
{
    EXPECT_EQ(TQIFWriter::OutputDateFormatForTarget(GetParam().Id), Text(GetParam().FixedDatePattern));
}

TEST_P(QIFTargetTest, EncodingFollowsTheChoiceUnlessFixed)
{
    // Hebrew is asked for on every target; every target except the UTF-8 one must map it to
    // CP1255.
    EXPECT_STREQ(TQIFFileEncoding(GetParam().Id, u"Hebrew").Charset(), GetParam().Utf8 ? "UTF-8" : "CP1255");
}

QStringList expectedRecord(const TTargetCase &target, const char *amount, const char *payee)
{
    // Record lines come in the order date, amount, optional "C*", payee, then the "^" terminator.
    QStringList lines { u'D' + Text(target.DateText), u'T' + Text(amount) };
    if (target.ClearedLine)
        lines << QStringLiteral("C*");
    lines << u'P' + Text(payee) << QStringLiteral("^");
    return lines;
}

// Two bank records and an investment record: shows the date pattern, the account blocks, the
// "C" line and when the type header repeats.
TEST_P(QIFTargetTest, ShapesTheFile)
{
    const TTargetCase &target = GetParam();
    TTestStatement statement;
    TParsedAccount &checking = statement.AddAccount("Checking", "BANK");
    TParsedAccount &brokerage = statement.AddAccount("Brokerage", "INVESTMENT");
    statement.AddTransaction(checking, -45.10, "Shop");
    statement.AddTransaction(checking, 20, "Pay");
    statement.AddTransaction(brokerage, 5, "Interest");

    QStringList expected;
    const QStringList checkingBlock = Lines({ "!ACCOUNT", "NChecking", "TBank", "^" });
    const QStringList brokerageBlock = Lines({ "!ACCOUNT", "NBrokerage", "TInvst", "^" });
    if (target.AccountBlock != Never) {
        expected << QStringLiteral("!Option:AutoSwitch");
        if (target.AccountBlock == Always)
            expected << checkingBlock;
        expected << brokerageBlock << QStringLiteral("!Clear:AutoSwitch");
    }
    expected << QStringLiteral("!Type:Bank") << expectedRecord(target, "-45.10", "Shop");
    if (target.HeaderBeforeEveryRecord)
        expected << QStringLiteral("!Type:Bank");
    expected << expectedRecord(target, "20.00", "Pay");
    // The investment record switches the header to "!Type:Invst". Amounts get two decimals, so 20
    // is written as "20.00".
    expected << QStringLiteral("!Type:Invst") << expectedRecord(target, "5.00", "Interest");

    TQIFOutputOptions options;
    options.Target = target.Id;
    const QString text = TQIFFileAssembler::AssembleText(statement.Transactions(), options);
    // Lines are joined with CRLF, and the text ends with one more CRLF.
    EXPECT_EQ(text, expected.join(QLatin1StringView("\r\n")) + QLatin1StringView("\r\n"));
}

INSTANTIATE_TEST_SUITE_P(AllTargets, QIFTargetTest, ::testing::ValuesIn(Targets), [](const auto &info) {
    std::string name;
    // Test names keep only the letters and digits of the display text, so "Quicken 2015-16 for PC"
    // becomes "Quicken201516forPC".
    for (const char c : std::string(info.param.DisplayText)) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    }
    return name;
});

} // namespace
