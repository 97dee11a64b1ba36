/*
 * Tests TQIFFileAssembler from the transaction list to the finished file. AssembleText builds the
 * whole QIF text for a list of transaction pointers and output options, AssembleQIFFile returns
 * the encoded bytes, and WriteQIFFile hands those bytes to a callback one piece at a time. The
 * first group builds small statements with TTestStatement and checks the layout each target gets:
 * the account list between AutoSwitch option lines, the security list, headers repeated per
 * record, defaults for transactions outside an account, and number formatting from the options.
 * The later groups check that the bytes always equal the encoding of the whole text, over large
 * files, several encodings and every target.
 */
#include "writers/TQIFFileAssembler.h"

#include "TestPaths.h"
#include "WriterTestSupport.h"
#include "writers/TQIFFileEncoding.h"
#include "writers/TQIFTargets.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Joins with CR LF and adds one after the last line, matching the line ends the assembler writes,
// so an expected text can be compared whole or with startsWith.
QString joinedLines(std::initializer_list<const char *> lines)
{
    return Lines(lines).join(QLatin1StringView("\r\n")) + QLatin1StringView("\r\n");
}

// Only Target is set; every other option keeps its default unless a test changes it.
TQIFOutputOptions optionsFor(std::uint8_t target)
{
    TQIFOutputOptions options;
    options.Target = target;
    return options;
}

// Compares the whole file byte for byte with a stored file. This pins down in one check the
// account runs, the security list, the check number, memo and category, the investment fields, the
// split parts and the encoding of the non-ASCII payee.
TEST(QIFFileAssembler, AccountRunsSecuritiesAndSplitsInOneFile)
{
    TTestStatement statement;
    TParsedAccount &checking = statement.AddAccount("Checking", "BANK");
    TParsedAccount &brokerage = statement.AddAccount("Brokerage", "INVESTMENT");

    TParsedTransaction &garage = statement.AddTransaction(checking, -45.10, "Joe's Garage");
    garage.SetCheckNum(Text("1021"));
    garage.SetMemo(Text("Oil change!"));
    garage.SetRawCategory(Text("Auto:Service"));

    TParsedTransaction &purchase = statement.AddTransaction(brokerage, -129.95, "Broker");
    purchase.SetMemo(Text("Bought ACME"));
    purchase.SetSecurityName(Text("ACME Corp"));
    purchase.SetTicker(Text("ACME"));
    purchase.SetInvestmentAction(Text("BuyX"));
    purchase.SetQuantity(10);
    purchase.SetPrice(12.5);
    purchase.SetCommission(4.95);

    TParsedTransaction &lunch = statement.AddTransaction(checking, -50, "Caf\xC3\xA9 M\xC3\xBCller");
    AddSplitPart(lunch, "Lunch", "Food", -30);
    AddSplitPart(lunch, "Gas", "Auto:Fuel", -20);

    QFile expected(TestDataPath(QStringLiteral("writers/quicken2017-account-runs-securities-splits-cp1252.qif")));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(TQIFFileAssembler::AssembleQIFFile(statement.Transactions(), optionsFor(TQIFTargets::Quicken2017PC)),
        expected.readAll());
}

// An account with an empty raw type is listed as TBank. The account list is written once, before
// the first "!Type:" line.
TEST(QIFFileAssembler, TwoBankRecordsOpenWithTheAccountList)
{
    TTestStatement statement;
    TParsedAccount &checking = statement.AddAccount("Checking", "");
    statement.AddTransaction(checking, 1, "A");
    statement.AddTransaction(checking, 2, "B");
    const QString text
        = TQIFFileAssembler::AssembleText(statement.Transactions(), optionsFor(TQIFTargets::Quicken2017PC));
    EXPECT_TRUE(text.startsWith(joinedLines({ "!Option:AutoSwitch", "!ACCOUNT", "NChecking", "TBank", "^",
        "!Clear:AutoSwitch", "!Type:Bank", "D03/05'2018" })));
    // A count of 1 shows that consecutive records of the same account share one header.
    EXPECT_EQ(text.count(QLatin1StringView("!Type:Bank")), 1);
}

TEST(QIFFileAssembler, Quicken2018ListsOnlyInvestmentAccounts)
{
    TTestStatement statement;
    statement.AddTransaction(statement.AddAccount("Checking", "BANK"), 1, "A");
    const TQIFOutputOptions options = optionsFor(TQIFTargets::Quicken2018PC);
    // With only a bank account, Quicken2018PC writes no account list and no AutoSwitch lines. The
    // C* line comes from AlwaysMarkCleared at its default, since the tests that set it to false
    // get no C line.
    EXPECT_EQ(TQIFFileAssembler::AssembleText(statement.Transactions(), options),
        joinedLines({ "!Type:Bank", "D03/05'2018", "T1.00", "C*", "PA", "^" }));

    // Adding an investment account brings the account list back, but it names only Shares, and the
    // bank record still follows under "!Type:Bank".
    statement.AddTransaction(statement.AddAccount("Shares", "INVESTMENT"), 2, "B");
    EXPECT_TRUE(TQIFFileAssembler::AssembleText(statement.Transactions(), options)
                    .startsWith(joinedLines({ "!Option:AutoSwitch", "!ACCOUNT", "NShares", "TInvst", "^",
                        "!Clear:AutoSwitch", "!Type:Bank" })));
}

TEST(QIFFileAssembler, NetSuiteRepeatsTheHeaderBeforeEveryRecord)
{
    TTestStatement statement;
    TParsedAccount &checking = statement.AddAccount("Checking", "BANK");
    for (const char *payee : { "A", "B", "C" })
        statement.AddTransaction(checking, 1, payee);
    const QString text = TQIFFileAssembler::AssembleText(statement.Transactions(), optionsFor(TQIFTargets::NetSuite));
    // For NetSuite the header and a day-first date come before each of the three records, and no
    // account list is written.
    EXPECT_EQ(text.count(QLatin1StringView("!Type:Bank\r\nD05/03/2018\r\n")), 3);
    EXPECT_FALSE(text.contains(QLatin1StringView("!ACCOUNT")));
}

TEST(QIFFileAssembler, SecurityListedOnceUnderItsFirstName)
{
    TTestStatement statement;
    TParsedAccount &brokerage = statement.AddAccount("Brokerage", "INVESTMENT");
    const struct
    {
        const char *Name;
        const char *Ticker;
    } securities[] = { { "Acme", "ACM" }, { "ACME", "ACM2" }, { "Untickered", "" }, { "", "NONAME" } };
    for (const auto &security : securities) {
        TParsedTransaction &T = statement.AddTransaction(brokerage, 1, "P");
        T.SetSecurityName(Text(security.Name));
        T.SetTicker(Text(security.Ticker));
    }
    const QString text
        = TQIFFileAssembler::AssembleText(statement.Transactions(), optionsFor(TQIFTargets::MSMoneyOrOther));
    EXPECT_TRUE(text.startsWith(joinedLines({ "!Type:Security", "NAcme", "SACM", "^", "!Type:Invst" })));
    EXPECT_EQ(text.count(QLatin1StringView("!Type:Security")), 1);
}

TEST(QIFFileAssembler, LineBreaksInNamesCannotSplitHeaderLines)
{
    TTestStatement statement;
    TParsedTransaction &T = statement.AddTransaction(statement.AddAccount("Joint\nAccount", "INVESTMENT"), 1, "P");
    T.SetSecurityName(Text("Acme\r\nCorp"));
    T.SetTicker(Text("AC\nME"));
    const QString text
        = TQIFFileAssembler::AssembleText(statement.Transactions(), optionsFor(TQIFTargets::Quicken2018PC));
    // Each line-break character in a name or ticker becomes one space, so "\r\n" in "Acme\r\nCorp"
    // gives two spaces and the header lines stay whole.
    EXPECT_TRUE(text.startsWith(joinedLines({ "!Option:AutoSwitch", "!ACCOUNT", "NJoint Account", "TInvst", "^",
        "!Clear:AutoSwitch", "!Type:Security", "NAcme  Corp", "SAC ME", "^" })));
}

TEST(QIFFileAssembler, TransactionsOutsideAnAccountTakeTheDefaults)
{
    TParsedTransaction loose;
    loose.SetDate(March5th2018());
    // Null entries are passed over. The loose transaction, which belongs to no account and has
    // only a date, is written under the default label and type, with T0.00 and no C line.
    TParsedTransaction *const transactions[] = { nullptr, &loose, nullptr };
    TQIFOutputOptions options = optionsFor(TQIFTargets::Quicken2014OrEarlier);
    options.DefaultAccountType = Text("CCard");
    options.DefaultAccountLabel = Text("Visa");
    options.AlwaysMarkCleared = false;
    EXPECT_EQ(TQIFFileAssembler::AssembleText(transactions, options),
        joinedLines({ "!Option:AutoSwitch", "!ACCOUNT", "NVisa", "TCCard", "^", "!Clear:AutoSwitch", "!Type:CCard",
            "D03/05'2018", "T0.00", "^" }));
}

TEST(QIFFileAssembler, OptionsReachTheRecords)
{
    TTestStatement statement;
    TParsedTransaction &T = statement.AddTransaction(statement.AddAccount("Brokerage", "INVESTMENT"), -1234.5, "P");
    T.SetSecurityName(Text("Fund"));
    T.SetQuantity(3);
    T.SetPrice(1.23456);
    TQIFOutputOptions options = optionsFor(TQIFTargets::Reckon);
    options.DecimalComma = true;
    options.AmountDecimals = 1;
    options.SharesDecimals = 3;
    options.AlwaysMarkCleared = false;
    // Under Reckon, with a decimal comma and AmountDecimals 1, the amount -1234.5 becomes
    // "T-1234,5". With SharesDecimals 3 the price 1.23456 rounds to "I1,235" and the quantity 3
    // becomes "Q3,000".
    EXPECT_EQ(TQIFFileAssembler::AssembleText(statement.Transactions(), options),
        joinedLines({ "!Type:Invst", "D05/03/2018", "T-1234,5", "YFund", "I1,235", "Q3,000", "PP", "^" }));
}

TEST(QIFFileAssembler, NoTransactionsGiveAnEmptyFile)
{
    // With no transactions, Quicken2017PC gets an empty array and YNAB gets only the three-byte
    // UTF-8 byte order mark.
    EXPECT_TRUE(TQIFFileAssembler::AssembleQIFFile({}, optionsFor(TQIFTargets::Quicken2017PC)).isEmpty());
    EXPECT_EQ(TQIFFileAssembler::AssembleQIFFile({}, optionsFor(TQIFTargets::YNAB)), QByteArray("\xEF\xBB\xBF"));
}

} // namespace

namespace {

// The file is encoded in pieces as it grows; the pieces must join to the encoding of the whole.
TEST(QIFFileAssemblerEncoding, LargeFileEqualsTheEncodedText)
{
    TTestStatement statement;
    TParsedAccount &checking = statement.AddAccount("Ch\xC3\xA9quier", "BANK");
    TParsedAccount &card = statement.AddAccount("Visa", "CREDITCARD");
    for (int i = 0; i < 5000; ++i) {
        // Every 97th payee holds non-ASCII characters, including a four-byte UTF-8 sequence that
        // becomes a surrogate pair in QString.
        const bool special = i % 97 == 0;
        // Records whose index is a multiple of 7 go to the card account and the rest to checking,
        // so the account changes many times across the file.
        statement.AddTransaction(i % 7 ? checking : card, i / 100.0,
            special ? "Caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80" : "Store");
    }
    for (const std::uint8_t target : { std::uint8_t(TQIFTargets::Quicken2017PC), std::uint8_t(TQIFTargets::YNAB) }) {
        for (const char *encoding : { "Western", "Japanese", "Hebrew" }) {
            TQIFOutputOptions options = optionsFor(target);
            options.Encoding = Text(encoding);
            const QString text = TQIFFileAssembler::AssembleText(statement.Transactions(), options);
            EXPECT_EQ(TQIFFileAssembler::AssembleQIFFile(statement.Transactions(), options),
                TQIFFileEncoding::Encode(text, target, options.Encoding))
                << encoding << " for target " << int(target);
        }
    }
}

// Written a piece at a time, the file is the same bytes; a piece the file cannot take is
// reported, and nothing more is written after it.
TEST(QIFFileAssemblerEncoding, StreamedPiecesJoinToTheWholeFile)
{
    TTestStatement statement;
    TParsedAccount &checking = statement.AddAccount("Checking", "BANK");
    for (int i = 0; i < 20000; ++i)
        statement.AddTransaction(checking, -i / 100.0, i % 999 == 0 ? "Caf\xC3\xA9 \xE6\x97\xA5" : "Corner store");
    for (const std::uint8_t target : { std::uint8_t(TQIFTargets::Quicken2017PC), std::uint8_t(TQIFTargets::YNAB) }) {
        for (const char *encoding : { "Western", "Japanese" }) {
            TQIFOutputOptions options = optionsFor(target);
            options.Encoding = Text(encoding);
            QByteArray joined;
            int pieces = 0;
            // pieces never starts below zero, so the callback always returns true and every piece
            // is taken. The joined pieces must then equal the one-shot bytes.
            EXPECT_TRUE(TQIFFileAssembler::WriteQIFFile(statement.Transactions(), options, [&](QByteArrayView piece) {
                joined += piece;
                return ++pieces > 0;
            }));
            // 20000 records must arrive in more than one piece.
            EXPECT_GT(pieces, 1);
            EXPECT_EQ(joined, TQIFFileAssembler::AssembleQIFFile(statement.Transactions(), options))
                << encoding << " for target " << int(target);
        }
    }
    int calls = 0;
    // The first call returns false because ++calls gives 1, which is not above 1. WriteQIFFile
    // must then return false and make no further call, leaving calls at 1.
    EXPECT_FALSE(TQIFFileAssembler::WriteQIFFile(statement.Transactions(), optionsFor(TQIFTargets::Quicken2017PC),
        [&calls](QByteArrayView) { return ++calls > 1; }));
    EXPECT_EQ(calls, 1);
}

} // namespace

namespace {

// Every target's records, ASCII or not, with line breaks or not, narrowed straight into the
// bytes or waiting for the encoder, must be the encoded text of the file.
class QIFFileAssemblerRoutesTest : public ::testing::TestWithParam<std::uint8_t>
{
};

TEST_P(QIFFileAssemblerRoutesTest, BytesAreTheEncodedText)
{
    TTestStatement statement;
    TParsedAccount &checking = statement.AddAccount("Ch\xC3\xA9quier", "BANK");
    TParsedAccount &brokerage = statement.AddAccount("Brokerage", "INVESTMENT");
    // The payees mix ASCII, non-ASCII, CR LF and bare LF. Every fifth record is an investment with
    // a security, and every 50th has split parts, one of them with a line break in its memo.
    const char *payees[] = { "Store", "Caf\xC3\xA9\r\nM\xC3\xBCller", "Line\nbreak", "\xE6\x9D\xB1\xE4\xBA\xAC",
        "Plain again", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D" };
    for (int i = 0; i < 600; ++i) {
        TParsedTransaction &T = statement.AddTransaction(
            i % 5 == 4 ? brokerage : checking, i / 4.0, payees[size_t(i) % std::size(payees)]);
        T.SetMemo(i % 7 == 0 ? Text("First line\r\nsecond \xE2\x82\xAC") : Text("Memo"));
        T.SetRawCategory(i % 3 == 0 ? Text("Food:Caf\xC3\xA9s") : Text("Food"));
        if (i % 5 == 4) {
            T.SetSecurityName(i % 2 ? Text("Fonds \xC3\xA9quilibr\xC3\xA9") : Text("Fund"));
            T.SetTicker(Text("FND"));
            T.SetQuantity(2);
        }
        if (i % 50 == 0) {
            AddSplitPart(T, "Part\none", "Caf\xC3\xA9", 1);
            AddSplitPart(T, "Part two", "Food", 2);
        }
    }
    for (const char *encoding : { "Western", "Japanese", "Hebrew" }) {
        TQIFOutputOptions options = optionsFor(GetParam());
        options.Encoding = Text(encoding);
        const QString text = TQIFFileAssembler::AssembleText(statement.Transactions(), options);
        // A line break inside a value would split its line.
        const qsizetype lineEnds = text.count(QLatin1StringView("\r\n"));
        EXPECT_EQ(text.count(u'\r'), lineEnds);
        EXPECT_EQ(text.count(u'\n'), lineEnds);
        EXPECT_EQ(TQIFFileAssembler::AssembleQIFFile(statement.Transactions(), options),
            TQIFFileEncoding::Encode(text, GetParam(), options.Encoding))
            << encoding;
    }
}

// The range stops before Count, so each target value from 0 to Count - 1 runs once, and its number
// is the test name.
INSTANTIATE_TEST_SUITE_P(AllTargets, QIFFileAssemblerRoutesTest,
    ::testing::Range(std::uint8_t(0), std::uint8_t(TQIFTargets::Count)),
    [](const auto &info) { return std::to_string(int(info.param)); });

} // namespace
