/*
 * Checks how TQIFWriter writes one transaction. TransactionToQIF fills a line list from a
 * TParsedTransaction and its split parts, under settings for target, decimal mark, amount and
 * share decimals, and cleared marking; the helpers TransactionItemToQIF, Cleanup and
 * GetInvestmentAction are tested on their own. Most cases are table rows: a Setup function edits a
 * record dated 5 March 2018, and the written lines are then compared with the expected list. The
 * default settings write for Quicken 2017 for PC, with a dot as decimal mark, two amount decimals,
 * six share decimals and "C*" on every record.
 */
#include "writers/TQIFWriter.h"

#include "WriterTestSupport.h"
#include "writers/TQIFTargets.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

struct TWriteSettings
{
    std::uint8_t Target = TQIFTargets::Quicken2017PC;
    bool DecimalComma = false;
    int AmountDecimals = 2;
    int SharesDecimals = 6;
    // The default is true, so rows that check other lines turn it off to keep the "C*" line out of
    // their expected lists.
    bool AlwaysMarkCleared = true;
};

struct TRecordCase
{
    const char *Name;
    // A std::function, so both named helpers and lambdas fit the same field.
    std::function<void(TTransactionWithSplits &)> Setup;
    TWriteSettings Settings;
    QStringList Expected;
};

// Takes the transaction by non-const reference because writing may change it, as the reference
// test further down shows.
QStringList writeRecord(TParsedTransaction &T, const TWriteSettings &s)
{
    // Left-over lines from a previous record must not survive.
    QStringList lines { QStringLiteral("stale") };
    return TQIFWriter::TransactionToQIF(
        T, lines, s.DecimalComma, s.AmountDecimals, s.SharesDecimals, s.AlwaysMarkCleared, s.Target);
}

class TransactionToQIFTest : public ::testing::TestWithParam<TRecordCase>
{
};

TEST_P(TransactionToQIFTest, WritesTheRecord)
{
    const TRecordCase &c = GetParam();
    TTransactionWithSplits record;
    // The date is set before Setup so that a row can replace it, as the out-of-range date row
    // does.
    record.Transaction.SetDate(March5th2018());
    c.Setup(record);
    EXPECT_EQ(writeRecord(record.Transaction, c.Settings), c.Expected);
}

std::string caseName(const ::testing::TestParamInfo<TRecordCase> &info) { return info.param.Name; }

// The expected lines show the field order D, N, T, L, C, M, P and the text cleanup: the apostrophe
// becomes a space and "!" becomes a period.
void garageWithdrawal(TTransactionWithSplits &r)
{
    TParsedTransaction &T = r.Transaction;
    T.SetAmount(-45.10);
    T.SetCheckNum(QStringLiteral("1021"));
    T.SetPayee(Text("Joe's Garage"));
    T.SetMemo(Text("Oil change!"));
    T.SetRawCategory(Text("Auto:Service"));
}

// The total of -129.95 equals 10 shares at 12.5 plus the 4.95 commission. The action decides the
// sign of T: "BuyX" keeps it negative, while "Buy" writes it positive.
void acmePurchase(TTransactionWithSplits &r, const char *action)
{
    TParsedTransaction &T = r.Transaction;
    T.SetSecurityName(Text("ACME Corp"));
    T.SetInvestmentAction(Text(action));
    T.SetQuantity(10);
    T.SetPrice(12.5);
    T.SetCommission(4.95);
    T.SetAmount(-129.95);
    T.SetPayee(Text("Broker"));
    T.SetMemo(Text("Bought ACME"));
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, TransactionToQIFTest,
    ::testing::Values(
        TRecordCase { "BankWithdrawal", garageWithdrawal, {},
            Lines({ "D03/05'2018", "N1021", "T-45.10", "LAuto:Service", "C*", "MOil change.", "PJoe s Garage", "^" }) },
        TRecordCase { "InvestmentBuyX", [](auto &r) { acmePurchase(r, "BuyX"); }, {},
            Lines({ "D03/05'2018", "T-129.95", "C*", "YACME Corp", "NBUYX", "I12.500000", "Q10.000000", "O4.950000",
                "MBought ACME", "PBroker", "^" }) },
        TRecordCase { "InvestmentBuyIsAbsolute", [](auto &r) { acmePurchase(r, "Buy"); }, {},
            Lines({ "D03/05'2018", "T129.95", "C*", "YACME Corp", "NBUY", "I12.500000", "Q10.000000", "O4.950000",
                "MBought ACME", "PBroker", "^" }) }),
    caseName);

// Even an empty record gets D, "T0.00" and, with marking on, "C*". With marking off, the record's
// own cleared text, such as "X", is written as is; with marking on it is replaced by "*". MYOB
// gets no C line either way. "A" comes before the C line and "F" after it.
INSTANTIATE_TEST_SUITE_P(EmptyFieldsAndClearedLine, TransactionToQIFTest,
    ::testing::Values(TRecordCase { "EmptyFieldsWriteOnlyDateAmountClearedEnd", [](auto &) {}, {},
                          Lines({ "D03/05'2018", "T0.00", "C*", "^" }) },
        TRecordCase { "EmptyClearedTextWritesNoC", [](auto &) {}, { .AlwaysMarkCleared = false },
            Lines({ "D03/05'2018", "T0.00", "^" }) },
        TRecordCase { "OwnClearedText", [](auto &r) { r.Transaction.SetCleared(QStringLiteral("X")); },
            { .AlwaysMarkCleared = false }, Lines({ "D03/05'2018", "T0.00", "CX", "^" }) },
        TRecordCase { "MarkAllBeatsOwnClearedText", [](auto &r) { r.Transaction.SetCleared(QStringLiteral("X")); },
            { .Target = TQIFTargets::Quicken2018PC }, Lines({ "D03/05'2018", "T0.00", "C*", "^" }) },
        TRecordCase { "MYOBNeverGetsC", [](auto &r) { r.Transaction.SetCleared(QStringLiteral("X")); },
            { .Target = TQIFTargets::MYOB }, Lines({ "D05/03/18", "T0.00", "^" }) },
        TRecordCase { "AddressAndReimbursed",
            [](auto &r) {
                r.Transaction.SetAddress(Text("1 Main St"));
                r.Transaction.SetReimbursed(QStringLiteral("1"));
            },
            {}, Lines({ "D03/05'2018", "T0.00", "A1 Main St", "C*", "F1", "^" }) }),
    caseName);

// The category "Transfer", matched without regard to case, gives an L line naming the account
// after "to" or "From" in the payee, in its own case, and no L line when the payee names none.
// Other categories lose commas and dots but keep brackets and colons. Payees get apostrophes
// turned into spaces, "*" into "-" and "!" into ".".
INSTANTIATE_TEST_SUITE_P(Category, TransactionToQIFTest,
    ::testing::Values(TRecordCase { "TransferToNamesAccount",
                          [](auto &r) {
                              r.Transaction.SetPayee(Text("Transfer to Savings"));
                              r.Transaction.SetRawCategory(Text("Transfer"));
                          },
                          { .AlwaysMarkCleared = false },
                          Lines({ "D03/05'2018", "T0.00", "LSavings", "PTransfer to Savings", "^" }) },
        TRecordCase { "TransferFromKeepsCase",
            [](auto &r) {
                r.Transaction.SetPayee(Text("ATM Transfer From Checking"));
                r.Transaction.SetRawCategory(Text("TRANSFER"));
            },
            { .AlwaysMarkCleared = false },
            Lines({ "D03/05'2018", "T0.00", "LChecking", "PATM Transfer From Checking", "^" }) },
        TRecordCase { "TransferWithoutAccountWritesNoL",
            [](auto &r) {
                r.Transaction.SetPayee(Text("Rent"));
                r.Transaction.SetRawCategory(Text("TRANSFER"));
            },
            { .AlwaysMarkCleared = false }, Lines({ "D03/05'2018", "T0.00", "PRent", "^" }) },
        TRecordCase { "CommasAndDotsRemoved", [](auto &r) { r.Transaction.SetRawCategory(Text("Food, Dining.")); },
            { .AlwaysMarkCleared = false }, Lines({ "D03/05'2018", "T0.00", "LFood Dining", "^" }) },
        TRecordCase { "BracketsAndColonsKept", [](auto &r) { r.Transaction.SetRawCategory(Text("[Savings]")); },
            { .AlwaysMarkCleared = false }, Lines({ "D03/05'2018", "T0.00", "L[Savings]", "^" }) },
        TRecordCase { "PayeeCleanedUp", [](auto &r) { r.Transaction.SetPayee(Text("Joe's*Shop!")); },
            { .AlwaysMarkCleared = false }, Lines({ "D03/05'2018", "T0.00", "PJoe s-Shop.", "^" }) },
        TRecordCase { "LineBreaksInsideValuesBecomeSpaces",
            [](auto &r) {
                // Each CR and each LF becomes its own space: "\r\n" gives two spaces, and the
                // trailing "\r" gives a trailing space.
                r.Transaction.SetMemo(Text("First line\r\nSecond line"));
                r.Transaction.SetPayee(Text("Shop\nDowntown"));
                r.Transaction.SetAddress(Text("1 Main St\r"));
            },
            { .AlwaysMarkCleared = false },
            Lines({ "D03/05'2018", "T0.00", "A1 Main St ", "MFirst line  Second line", "PShop Downtown", "^" }) },
        TRecordCase { "MappedPayeeIsWritten",
            [](auto &r) {
                // The mapped payee replaces the raw payee text in the P line.
                r.Transaction.SetPayee(Text("AMZN MKTP"));
                r.Transaction.SetMappedPayee(Text("Amazon"));
            },
            { .AlwaysMarkCleared = false }, Lines({ "D03/05'2018", "T0.00", "PAmazon", "^" }) }),
    caseName);

// With zero amount decimals, -45.10 is written as "-45", and a decimal comma gives "-45,10".
// Amounts that are not finite, whether set through the in side or the out side, come out as
// "0.00". A date of 1e12 lies outside years 1 to 9999, so only the D line is dropped.
INSTANTIATE_TEST_SUITE_P(Numbers, TransactionToQIFTest,
    ::testing::Values(TRecordCase { "NoAmountDecimals", [](auto &r) { r.Transaction.SetAmount(-45.10); },
                          { .AmountDecimals = 0, .AlwaysMarkCleared = false }, Lines({ "D03/05'2018", "T-45", "^" }) },
        TRecordCase { "DecimalComma", [](auto &r) { r.Transaction.SetAmount(-45.10); },
            { .DecimalComma = true, .AlwaysMarkCleared = false }, Lines({ "D03/05'2018", "T-45,10", "^" }) },
        TRecordCase { "NaNAmountIsZero",
            [](auto &r) { r.Transaction.SetAmountIn(std::numeric_limits<double>::quiet_NaN()); },
            { .AlwaysMarkCleared = false }, Lines({ "D03/05'2018", "T0.00", "^" }) },
        TRecordCase { "InfiniteAmountIsZero",
            [](auto &r) { r.Transaction.SetAmountOut(std::numeric_limits<double>::infinity()); },
            { .AlwaysMarkCleared = false }, Lines({ "D03/05'2018", "T0.00", "^" }) },
        TRecordCase { "DateOutsideYears1To9999WritesNoD", [](auto &r) { r.Transaction.SetDate(1e12); },
            { .AlwaysMarkCleared = false }, Lines({ "T0.00", "^" }) }),
    caseName);

INSTANTIATE_TEST_SUITE_P(Investment, TransactionToQIFTest,
    ::testing::Values(
        TRecordCase { "MemoEqualToPayeeNotRepeated",
            [](auto &r) {
                r.Transaction.SetSecurityName(Text("  Acme  "));
                r.Transaction.SetInvestmentAction(Text("DIV"));
                r.Transaction.SetPayee(Text("Dividend"));
                // Because the memo equals the payee, M is left out of this investment record,
                // unlike the bank reminder row below.
                r.Transaction.SetMemo(Text("Dividend"));
                r.Transaction.SetAmount(12);
            },
            { .AlwaysMarkCleared = false },
            Lines({ "D03/05'2018", "T12.00", "YAcme", "NDIV", "I0.000000", "Q0.000000", "PDividend", "^" }) },
        TRecordCase { "QuantityZeroWritesCheckNumberAndAction",
            [](auto &r) {
                r.Transaction.SetSecurityName(Text("Acme"));
                r.Transaction.SetInvestmentAction(Text("MiscExp"));
                // The check number still goes out as an N line before T, and the action follows as
                // a second N line after Y.
                r.Transaction.SetCheckNum(Text("77"));
                r.Transaction.SetAmount(-3);
            },
            { .AlwaysMarkCleared = false },
            Lines({ "D03/05'2018", "N77", "T-3.00", "YAcme", "NMISCEXP", "I0.000000", "Q0.000000", "^" }) },
        TRecordCase { "ChangeInMarketValueIsReinvDiv",
            [](auto &r) {
                r.Transaction.SetSecurityName(Text("Fund"));
                r.Transaction.SetInvestmentAction(Text("BUYMF"));
                r.Transaction.SetMemo(Text("Change in Market Value"));
                r.Transaction.SetQuantity(2);
                r.Transaction.SetAmount(-10);
            },
            { .AlwaysMarkCleared = false },
            Lines({ "D03/05'2018", "T10.00", "YFund", "NReinvDiv", "I5.000000", "Q2.000000", "MChange in Market Value",
                "^" }) },
        TRecordCase { "InterestIncomeIsIntInc",
            [](auto &r) {
                r.Transaction.SetSecurityName(Text("Bond"));
                r.Transaction.SetInvestmentAction(Text("Interest Income"));
                r.Transaction.SetAmount(7.5);
            },
            { .SharesDecimals = 2, .AlwaysMarkCleared = false },
            Lines({ "D03/05'2018", "T7.50", "YBond", "NINTINC", "I0.00", "Q0.00", "^" }) },
        TRecordCase { "SellKeepsSign",
            [](auto &r) {
                r.Transaction.SetSecurityName(Text("Acme"));
                r.Transaction.SetInvestmentAction(Text("SELLSTOCK"));
                r.Transaction.SetQuantity(-4);
                r.Transaction.SetAmount(100.5);
                r.Transaction.SetCommission(0.5);
            },
            { .SharesDecimals = 4, .AlwaysMarkCleared = false },
            Lines({ "D03/05'2018", "T100.50", "YAcme", "NSELL", "I25.0000", "Q-4.0000", "O0.5000", "^" }) },
        TRecordCase { "BankReminderAction",
            [](auto &r) {
                // Without a security, "reminder" is written as NREMINDER and the memo stays even
                // though it equals the payee; the next row shows that another action such as BUY
                // writes no N line.
                r.Transaction.SetInvestmentAction(Text("reminder"));
                r.Transaction.SetMemo(Text("Same"));
                r.Transaction.SetPayee(Text("Same"));
            },
            { .AlwaysMarkCleared = false }, Lines({ "D03/05'2018", "T0.00", "NREMINDER", "MSame", "PSame", "^" }) },
        TRecordCase { "BankOtherActionNotWritten", [](auto &r) { r.Transaction.SetInvestmentAction(Text("BUY")); },
            { .AlwaysMarkCleared = false }, Lines({ "D03/05'2018", "T0.00", "^" }) }),
    caseName);

INSTANTIATE_TEST_SUITE_P(Splits, TransactionToQIFTest,
    ::testing::Values(TRecordCase { "OneNonZeroPartIsNoSplit",
                          [](auto &r) {
                              // With only one non-zero part, no split lines are written at all.
                              r.AddSplit("a", "Food", 50);
                              r.AddSplit("b", "Fuel", 0);
                          },
                          { .AlwaysMarkCleared = false }, Lines({ "D03/05'2018", "T0.00", "^" }) },
        TRecordCase { "ZeroPartWrittenAmongOthers",
            [](auto &r) {
                // Once two or more parts are non-zero, the zero part is written too.
                r.Transaction.SetAmount(-50);
                r.AddSplit("Lunch", "Food", -30);
                r.AddSplit("Gas", "Auto:Fuel", -20);
                r.AddSplit("Tip", "Misc", 0);
            },
            { .AlwaysMarkCleared = false },
            Lines({ "D03/05'2018", "T-50.00", "ELunch", "SFood", "$-30.00", "EGas", "SAuto:Fuel", "$-20.00", "ETip",
                "SMisc", "$0.00", "^" }) },
        TRecordCase { "EmptySplitMemoWritesNoE",
            [](auto &r) {
                // An empty memo gives no E line, and the E and S texts get the same cleanup as the
                // payee.
                r.AddSplit("", "Food", 1);
                r.AddSplit("Don't!", "Fuel*", 2);
            },
            { .AlwaysMarkCleared = false },
            Lines({ "D03/05'2018", "T0.00", "SFood", "$1.00", "EDon t.", "SFuel-", "$2.00", "^" }) },
        // Parts that neither an "S" nor an "E" line would start get an empty "S" line; without
        // it the amount would replace the one of the part before.
        TRecordCase { "EmptySplitCategoryKeepsItsS",
            [](auto &r) {
                r.AddSplit("a", "Food", 1);
                r.AddSplit("", "", 2);
                r.AddSplit("c", "", 3);
            },
            { .AlwaysMarkCleared = false },
            Lines({ "D03/05'2018", "T0.00", "Ea", "SFood", "$1.00", "S", "$2.00", "Ec", "S", "$3.00", "^" }) },
        // A memo after a part with a memo starts a part by itself: no empty "S" line.
        TRecordCase { "MemoAfterAMemoStartsItsOwnPart",
            [](auto &r) {
                r.AddSplit("", "", 1);
                r.AddSplit("a", "Food", 2);
                r.AddSplit("b", "", 3);
            },
            { .AlwaysMarkCleared = false },
            Lines({ "D03/05'2018", "T0.00", "S", "$1.00", "Ea", "SFood", "$2.00", "Eb", "$3.00", "^" }) }),
    caseName);

TEST(TransactionToQIFLimits, LongTextsAreCut)
{
    TTransactionWithSplits record;
    TParsedTransaction &T = record.Transaction;
    T.SetMemo(QString(10000, u'm'));
    T.SetPayee(QString(300, u'p'));
    T.SetRawCategory(QString(300, u'c'));
    // The second part makes two non-zero parts, so split lines are written. The limits checked are
    // 255 characters for M, P and L, 64 for E and 40 for S.
    record.AddSplit(std::string(100, 'e').c_str(), std::string(60, 's').c_str(), 1);
    record.AddSplit("", "", 2);
    const QStringList lines = writeRecord(T, {});
    EXPECT_TRUE(lines.contains(u'M' + QString(255, u'm')));
    EXPECT_TRUE(lines.contains(u'P' + QString(255, u'p')));
    EXPECT_TRUE(lines.contains(u'L' + QString(255, u'c')));
    EXPECT_TRUE(lines.contains(u'E' + QString(64, u'e')));
    EXPECT_TRUE(lines.contains(u'S' + QString(40, u's')));
}

TEST(TransactionToQIFLimits, ThousandsOfSplitPartsEachWriteThreeLines)
{
    TTransactionWithSplits record;
    constexpr int PartCount = 5000;
    for (int i = 0; i < PartCount; ++i)
        record.AddSplit("part", "Cat", 0.01);
    const QStringList lines = writeRecord(record.Transaction, { .AlwaysMarkCleared = false });
    // D and T, then E, S and $ for each of the 5000 parts, then "^": 2 + 15000 + 1 = 15003 lines,
    // with no C line because marking is off.
    ASSERT_EQ(lines.size(), 2 + 3 * PartCount + 1);
    EXPECT_EQ(lines.count(QStringLiteral("$0.01")), PartCount);
    EXPECT_EQ(lines.last(), QStringLiteral("^"));
}

TEST(TransactionToQIFReference, PlusSignsAreRemovedFromTheTransaction)
{
    TParsedTransaction T;
    // Writing strips the plus signs from the reference on the transaction itself, so "+12+345"
    // reads back as "12345".
    T.SetReference(Text("+12+345"));
    writeRecord(T, {});
    EXPECT_EQ(T.Reference(), QStringLiteral("12345"));
}

TEST(TransactionToQIFDatePattern, TargetWithoutFixedPatternUsesTheWritersPattern)
{
    const QString previous = TQIFWriter::DateFormat();
    TQIFWriter::SetDateFormat(Text("YYYY-MM-DD"));
    TParsedTransaction T;
    T.SetDate(March5th2018());
    // A target without a fixed pattern takes the writer's pattern, while MYOB keeps its own
    // DD/MM/YY.
    EXPECT_EQ(writeRecord(T, { .Target = TQIFTargets::MSMoneyOrOther }).first(), QStringLiteral("D2018-03-05"));
    EXPECT_EQ(writeRecord(T, { .Target = TQIFTargets::MYOB }).first(), QStringLiteral("D05/03/18"));
    // Restores the shared pattern for the tests that run after this one.
    TQIFWriter::SetDateFormat(previous);
}

TEST(TransactionItemToQIF, EmptyValueWritesNoLine)
{
    QStringList lines;
    // A null value writes nothing, while a single space still counts as a value and gives "M ".
    TQIFWriter::TransactionItemToQIF(lines, u'M', QString());
    EXPECT_TRUE(lines.isEmpty());
    TQIFWriter::TransactionItemToQIF(lines, u'M', QStringLiteral(" "));
    EXPECT_EQ(lines, Lines({ "M " }));
}

struct TTextCase
{
    const char *Input;
    const char *Expected;
};

class CleanupTest : public ::testing::TestWithParam<TTextCase>
{
};

TEST_P(CleanupTest, ReplacesQIFSyntaxCharacters)
{
    EXPECT_EQ(TQIFWriter::Cleanup(Text(GetParam().Input)), Text(GetParam().Expected));
}

// Each "*" becomes "-", each "!" becomes "." and each apostrophe becomes a space; "^", brackets
// and non-ASCII text pass through unchanged, and empty text stays empty.
INSTANTIATE_TEST_SUITE_P(Cases, CleanupTest,
    ::testing::Values(TTextCase { "Joe's Garage", "Joe s Garage" }, TTextCase { "**!!''", "--..  " },
        TTextCase { "", "" }, TTextCase { "Caf\xC3\xA9 ^ [A]", "Caf\xC3\xA9 ^ [A]" }));

class InvestmentActionTest : public ::testing::TestWithParam<TTextCase>
{
};

TEST_P(InvestmentActionTest, ReducesToTheQIFAction)
{
    EXPECT_EQ(TQIFWriter::GetInvestmentAction(Text(GetParam().Input)), Text(GetParam().Expected));
}

// The action is trimmed and uppercased. Buy and sell variants collapse to BUY or SELL, except the
// exact BUYX and SELLX, so "BUYXX" gives BUY. An action such as ReinvDiv is only uppercased.
INSTANTIATE_TEST_SUITE_P(Cases, InvestmentActionTest,
    ::testing::Values(TTextCase { " buystock ", "BUY" }, TTextCase { "BUYMF", "BUY" }, TTextCase { "BuyX", "BUYX" },
        TTextCase { "BUYXX", "BUY" }, TTextCase { "SELLOPT", "SELL" }, TTextCase { "sellx", "SELLX" },
        TTextCase { "Sell", "SELL" }, TTextCase { "ReinvDiv", "REINVDIV" }, TTextCase { "", "" }));

} // namespace
