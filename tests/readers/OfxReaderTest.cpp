/*
 * Tests the OFX reader's behaviour through the OfxReadingTest fixture. Read feeds text or lines
 * and returns the count of kept transactions. Received and ReceivedFields expose what was handed
 * over, and NewAccounts lists the accounts the reads created. The groups check that three written
 * forms of one statement agree, how each element maps to a field, and which transactions are kept
 * and in what order. Others cover how accounts, sub-accounts, securities and balances are formed.
 * The last group checks the order of the load and view callbacks, stop requests and receiver
 * exceptions.
 */
#include "OfxReadingTest.h"
#include "helpers/DayNumber.h"
#include "model/SecurityRegistry.h"
#include "readers/TOFXParser.h"

#include <QTimeZone>

#include <stdexcept>
#include <string>

namespace {

// Builds expected day numbers from UTC calendar parts, the same way the date tests do.
double DayNumberOf(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0)
{
    return DayNumberFromDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), QTimeZone::utc()));
}

QString s(const char *text) { return QString::fromUtf8(text); }

// ---- One statement in its three written forms ----

class SameStatementInEveryForm : public OfxReadingTest, public ::testing::WithParamInterface<const char *>
{
};

// Each fixture writes the same statement differently (SGML without end tags, XML, one line). All
// must give one identical DEBIT transaction and one CHECKING bank account.
TEST_P(SameStatementInEveryForm, GivesTheSameTransaction)
{
    EXPECT_EQ(Read(OfxFixtureLines(GetParam())), 1);
    TTransactionFields expected;
    expected.Row = 1;
    expected.Date = DayNumberOf(2024, 1, 31, 8, 30, 15, 250); // DTPOSTED wins over DTUSER
    expected.AmountOut = 1234.56;
    expected.Payee = s("AT&T WIRELESS");
    expected.Memo = s("Monthly bill");
    expected.Reference = s("2024013101");
    expected.CheckNum = s("1042");
    expected.TransType = s("DEBIT");
    ASSERT_EQ(ReceivedFields(), std::vector<TTransactionFields> { expected });

    // The transaction must point at the very account object that the read created.
    const std::vector<TParsedAccount *> accounts = NewAccounts();
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(Received[0]->Account(), accounts[0]);
    EXPECT_EQ(accounts[0]->AccountName(), s("CHECKING"));
    EXPECT_EQ(accounts[0]->AccountRawType(), s("CHECKING"));
    EXPECT_EQ(accounts[0]->AccountType(), TParsedAccount::atBank);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SameStatementInEveryForm,
    ::testing::Values("sgml-header-no-end-tags.ofx", "xml-with-end-tags.ofx", "one-line-body.ofx"));

// ---- The fields of one transaction ----

struct FieldsCase
{
    const char *Name;
    const char *Elements; // inside <STMTTRN>
    TTransactionFields Expected;
};

void PrintTo(const FieldsCase &c, std::ostream *os) { *os << c.Name; }

// Row is preset to 1 because each case yields a single transaction. The fill lambda sets only the
// fields that differ from their defaults.
TTransactionFields Fields(auto fill)
{
    TTransactionFields fields;
    fields.Row = 1;
    fill(fields);
    return fields;
}

class TransactionFields : public OfxReadingTest, public ::testing::WithParamInterface<FieldsCase>
{
};

TEST_P(TransactionFields, ComeFromTheirElements)
{
    // The elements are wrapped in a full statement and transaction list, so each case must yield
    // exactly one transaction.
    const QString body = s("<OFX><STMTRS><BANKTRANLIST><STMTTRN>") + s(GetParam().Elements)
        + s("</STMTTRN></BANKTRANLIST></STMTRS></OFX>");
    EXPECT_EQ(Read(body), 1);
    EXPECT_EQ(ReceivedFields(), std::vector<TTransactionFields> { GetParam().Expected });
}

// Dates: DTPOSTED beats DTUSER and DTSETTLE beats DTTRADE. An empty DTPOSTED falls through to
// DTUSER, but an unreadable one gives 0 and is kept. Amounts: a sign or a "DR" marker picks
// AmountIn or AmountOut. Unreadable text, and values like a 23-digit amount or 1e308 units, leave
// the fields at their defaults. Tags match in lower case too, and a later element replaces an
// earlier one.
INSTANTIATE_TEST_SUITE_P(Table, TransactionFields,
    ::testing::Values(FieldsCase { "ZeroIsAnOutgoingZero", "<TRNAMT>0.00", Fields([](auto &) {}) },
        FieldsCase { "NegativeGoesOut", "<TRNAMT>-25.00", Fields([](auto &f) { f.AmountOut = 25; }) },
        FieldsCase { "PositiveComesIn", "<TRNAMT>+25.5", Fields([](auto &f) { f.AmountIn = 25.5; }) },
        FieldsCase { "UnreadableAmountIsZero", "<TRNAMT>n/a<FITID>1", Fields([](auto &f) { f.Reference = s("1"); }) },
        FieldsCase { "DebitMarker", "<TRNAMT>12.50 DR", Fields([](auto &f) { f.AmountOut = 12.5; }) },
        FieldsCase { "HugeAmountIsZero", "<TRNAMT>99999999999999999999999<UNITS>1e308", Fields([](auto &) {}) },
        FieldsCase { "InvestmentTotalIsTheAmount", "<TOTAL>-100", Fields([](auto &f) { f.AmountOut = 100; }) },
        FieldsCase { "PostedBeforeUser", "<DTUSER>20240130<DTPOSTED>20240131",
            Fields([](auto &f) { f.Date = DayNumberOf(2024, 1, 31); }) },
        FieldsCase {
            "TradeDateAlone", "<DTTRADE>20240115", Fields([](auto &f) { f.Date = DayNumberOf(2024, 1, 15); }) },
        FieldsCase { "SettleBeforeTrade", "<DTTRADE>20240115<DTSETTLE>20240117",
            Fields([](auto &f) { f.Date = DayNumberOf(2024, 1, 17); }) },
        FieldsCase { "EmptyDateFallsThrough", "<DTPOSTED><DTUSER>20240130",
            Fields([](auto &f) { f.Date = DayNumberOf(2024, 1, 30); }) },
        FieldsCase { "UnreadableDateIsZeroButKept", "<DTPOSTED>2024-01-31", Fields([](auto &) {}) },
        FieldsCase { "LaterValueReplaces", "<NAME>first<NAME>second", Fields([](auto &f) { f.Payee = s("second"); }) },
        FieldsCase { "EscapedAmpersands", "<NAME>AT&amp;T<MEMO>R&amp;D &AMP; more", Fields([](auto &f) {
                        // "&amp;" and the upper-case "&AMP;" both become a single "&".
                        f.Payee = s("AT&T");
                        f.Memo = s("R&D & more");
                    }) },
        FieldsCase {
            "AmpersandOnlyUnescapedOnce", "<NAME>A&amp;amp;B", Fields([](auto &f) { f.Payee = s("A&amp;B"); }) },
        FieldsCase { "AmpersandEdges", "<NAME>&&amp;&amp<MEMO>x&AmP;", Fields([](auto &f) {
                        // A lone "&" stays as it is, and "&amp" without a semicolon is left alone.
                        // In "x&AmP;", mixed case still matches, giving "x&".
                        f.Payee = s("&&&amp");
                        f.Memo = s("x&");
                    }) },
        FieldsCase { "LowerCaseTags", "<name>lower<trnamt>-1", Fields([](auto &f) {
                        f.Payee = s("lower");
                        f.AmountOut = 1;
                    }) },
        FieldsCase { "TypeAndCheckNumber", "<TRNTYPE>CHECK<CHECKNUM>0042", Fields([](auto &f) {
                        f.TransType = s("CHECK");
                        f.CheckNum = s("0042");
                    }) },
        FieldsCase { "SecurityAndQuantities",
            "<UNIQUEID>NOSUCH01<UNIQUEIDTYPE>CUSIP<UNITS>10<UNITPRICE>2.5<COMMISSION>1", Fields([](auto &f) {
                // The expectation leaves SecurityName and Ticker empty for this identifier.
                f.SecurityID = s("NOSUCH01");
                f.SecurityType = s("CUSIP");
                f.Quantity = 10;
                f.Price = 2.5;
                f.Commission = 1;
            }) },
        FieldsCase {
            "SecurityWithoutKind", "<UNIQUEID>NOSUCH02", Fields([](auto &f) { f.SecurityID = s("NOSUCH02"); }) },
        FieldsCase { "GenericPayeeTakesTheMemo", "<NAME>POS PURCHASE<MEMO>COFFEE SHOP 12", Fields([](auto &f) {
                        // A NAME of "POS PURCHASE" gives way to the MEMO as payee, and the memo is
                        // still kept as well.
                        f.Payee = s("COFFEE SHOP 12");
                        f.Memo = s("COFFEE SHOP 12");
                    }) },
        FieldsCase { "EmptyTagIsNoBoundary", "<NAME>A<></><>x<MEMO>m", Fields([](auto &f) {
                        // The "<>" and "</>" pairs neither end the NAME value nor start a field,
                        // and the "x" after them is stored nowhere.
                        f.Payee = s("A");
                        f.Memo = s("m");
                    }) }));

// ---- Which transactions are kept, and where ----

struct KeptCase
{
    const char *Name;
    const char *Text;
    std::vector<const char *> Payees; // in the order they are reported
};

void PrintTo(const KeptCase &c, std::ostream *os) { *os << c.Name; }

class KeptTransactions : public OfxReadingTest, public ::testing::WithParamInterface<KeptCase>
{
};

// Rows are expected to run 1, 2, 3… in the order the transactions are reported.
TEST_P(KeptTransactions, AreReportedInFileOrder)
{
    EXPECT_EQ(Read(s(GetParam().Text)), int(GetParam().Payees.size()));
    std::vector<QString> expected;
    for (const char *payee : GetParam().Payees)
        expected.push_back(s(payee));
    std::vector<QString> payees;
    for (const TParsedTransaction *t : Received)
        payees.push_back(t->Payee());
    EXPECT_EQ(payees, expected);
    for (size_t i = 0; i < Received.size(); ++i)
        EXPECT_EQ(Received[i]->Row(), int(i + 1));
}

// The body starts only at an exact upper-case "<OFX>" or "<OFC>"; anything before it is ignored. A
// transaction still open at the end of the text is dropped, as is one with no content or only an
// identifier kind. Nothing is kept outside STMTRS or a transaction list. Stray end tags, an
// unclosed tag and binary bytes do not stop the read.
INSTANTIATE_TEST_SUITE_P(Table, KeptTransactions,
    ::testing::Values(
        KeptCase { "LowerCaseBodyMarkerIsNotFound", "<ofx><STMTRS><STMTTRN><NAME>A</STMTTRN></STMTRS>", {} },
        KeptCase { "OfcBody", "<OFC><STMTRS><STMTTRN><NAME>A</STMTTRN></STMTRS>", { "A" } },
        KeptCase { "NothingBeforeTheMarkerCounts",
            "<STMTRS><STMTTRN><NAME>X</STMTTRN>\n<OFX><STMTRS><STMTTRN><NAME>A</STMTTRN>", { "A" } },
        KeptCase {
            "ValueRunsOverALineBreak", "<OFX><STMTRS><STMTTRN><NAME>ACME\n  STORE  \n</STMTTRN>", { "ACMESTORE" } },
        KeptCase {
            "NextStartEndsAnOpenTransaction", "<OFX><STMTRS><STMTTRN><NAME>A<STMTTRN><NAME>B</STMTTRN>", { "A", "B" } },
        KeptCase { "OpenAtTheEndOfTheTextIsLost", "<OFX><STMTRS><STMTTRN><NAME>A</STMTTRN><STMTTRN><NAME>B", { "A" } },
        KeptCase { "EmptyTransactionIsNotKept", "<OFX><STMTRS><STMTTRN></STMTTRN><STMTTRN><NAME>B</STMTTRN>", { "B" } },
        KeptCase { "OnlyAnIdentifierKindIsNothing", "<OFX><STMTRS><STMTTRN><UNIQUEIDTYPE>CUSIP</STMTTRN>", {} },
        KeptCase { "OutsideAStatementNothingIsKept", "<OFX><STMTTRN><NAME>A</STMTTRN>", {} },
        KeptCase { "TransactionListWithoutStatement", "<OFX><BANKTRANLIST><STMTTRN><NAME>A</STMTTRN></BANKTRANLIST>",
            { "A" } },
        KeptCase { "StatementClosedOverAnOpenTransaction",
            "<OFX><STMTRS><STMTTRN><NAME>A</STMTRS><STMTRS><STMTTRN><NAME>B</STMTTRN></STMTRS>", { "A", "B" } },
        KeptCase { "NoTransactionOutOfALeftoverInvestmentAction",
            "<OFX><INVSTMTRS><BUYSTOCK><FITID>1<NAME>A</BUYSTOCK></INVSTMTRS>"
            "<STMTRS><STMTTRN><NAME>B</STMTTRN></STMTRS>",
            { "A", "B" } },
        KeptCase { "StrayEndTagCarriesOn",
            "<OFX><STMTRS><STMTTRN><NAME>A</STMTTRN></STMTRS></STMTRS><STMTTRN><NAME>B</STMTTRN>", { "A", "B" } },
        KeptCase { "StrayEndTagBeforeAnyStatement", "<OFX></STMTRS><STMTTRN><NAME>A</STMTTRN><ACCTTYPE>X", { "A" } },
        KeptCase { "UnclosedTagAtTheEnd", "<OFX><STMTRS><STMTTRN><NAME>A</STMTTRN></STMTRS><STMTRS", { "A" } },
        KeptCase { "LoneOpener", "<OFX><", {} },
        KeptCase { "BinaryJunk", "<OFX>\x01\x02<\x7f>\xff\xfe<<>>><STMTRS><STMTTRN><NAME>A\x01</STMTTRN>", { "A" } }));

// The same 20000 transactions, all on one line or one per line, must give identical fields. The
// last FITID "19999" and "-19999.25" must map to Reference and AmountOut.
TEST_F(OfxReadingTest, ManyTransactionsOnOneLineReadAsOnManyLines)
{
    QString oneLine = s("<OFX><STMTRS><BANKTRANLIST>");
    QStringList manyLines { s("<OFX>"), s("<STMTRS>"), s("<BANKTRANLIST>") };
    for (int i = 0; i < 20000; ++i) {
        const QString transaction = s("<STMTTRN><TRNAMT>-%1.25<FITID>%1<NAME>Payee %1</STMTTRN>").arg(i);
        oneLine += transaction;
        manyLines += transaction;
    }
    EXPECT_EQ(Read(TStatementLines::FromList({ oneLine })), 20000);
    const std::vector<TTransactionFields> fromOneLine = ReceivedFields();
    EXPECT_EQ(Read(TStatementLines::FromList(manyLines)), 20000);
    EXPECT_EQ(ReceivedFields(), fromOneLine);
    EXPECT_EQ(fromOneLine.back().Reference, s("19999"));
    EXPECT_EQ(fromOneLine.back().AmountOut, 19999.25);
}

// The fixture's card transfers are grouped by sub-account in runs. Per the expectation, a later
// 1111 run gets a third account instead of rejoining the first.
TEST_F(OfxReadingTest, CardTransfersGoToSubAccounts)
{
    EXPECT_EQ(Read(OfxFixtureLines("card-sub-accounts.qfx")), 4);
    const std::vector<TParsedAccount *> accounts = NewAccounts();
    ASSERT_EQ(accounts.size(), 3u);
    const std::vector<std::pair<const char *, std::vector<const char *>>> expected {
        { "1111", { "FIRST 1111", "SECOND 1111" } }, { "2222", { "THIRD 2222" } }, { "1111", { "FOURTH 1111" } }
    };
    for (size_t i = 0; i < accounts.size(); ++i) {
        EXPECT_EQ(accounts[i]->SubAccountID(), s(expected[i].first));
        EXPECT_EQ(accounts[i]->AccountType(), TParsedAccount::atCreditCard);
        EXPECT_EQ(accounts[i]->AccountRawType(), s("Credit Card"));
        std::vector<QString> payees;
        for (const TParsedTransaction *t : accounts[i]->Transactions())
            payees.push_back(t->Payee());
        std::vector<QString> expectedPayees;
        for (const char *payee : expected[i].second)
            expectedPayees.push_back(s(payee));
        EXPECT_EQ(payees, expectedPayees) << "account " << i;
    }
}

// A BANKTRANLIST inside CCSTMTRS belongs to the card statement's account. ACCTTYPE SAVINGS sets
// the name, the raw type and atSavings.
TEST_F(OfxReadingTest, TransactionListInsideAStatementKeepsItsAccount)
{
    Read(s("<OFX><CCSTMTRS><BANKTRANLIST><STMTTRN><NAME>A</STMTTRN></BANKTRANLIST></CCSTMTRS>"
           "<STMTRS><BANKACCTFROM><ACCTTYPE>SAVINGS</BANKACCTFROM><BANKTRANLIST><STMTTRN><NAME>B</STMTTRN>"));
    const std::vector<TParsedAccount *> accounts = NewAccounts();
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0]->AccountType(), TParsedAccount::atCreditCard);
    EXPECT_EQ(accounts[0]->AccountRawType(), s("Credit Card"));
    EXPECT_EQ(accounts[1]->AccountType(), TParsedAccount::atSavings);
    EXPECT_EQ(accounts[1]->AccountName(), s("SAVINGS"));
    EXPECT_EQ(accounts[1]->AccountRawType(), s("SAVINGS"));
}

// The security list comes after the statement, yet the buy still receives SecurityName and Ticker.
// The expected 2519.95 equals 100 × 25.10 + 9.95.
TEST_F(OfxReadingTest, InvestmentStatementWithSecurityListAfterIt)
{
    EXPECT_EQ(Read(OfxFixtureLines("investment-seclist-after-statement.ofx")), 2);
    TTransactionFields buy;
    buy.Row = 1;
    buy.Date = DayNumberOf(2024, 1, 17);
    buy.AmountOut = 2519.95;
    buy.Memo = s("Buy ACME");
    buy.Reference = s("B-1");
    buy.InvestmentAction = s("BUYSTOCK");
    buy.SecurityID = s("000111222");
    buy.SecurityType = s("CUSIP");
    buy.SecurityName = s("Acme Widgets Inc");
    buy.Ticker = s("ACMW");
    buy.Price = 25.10;
    buy.Quantity = 100;
    buy.Commission = 9.95;
    TTransactionFields interest;
    interest.Row = 2;
    interest.Date = DayNumberOf(2024, 1, 31);
    interest.AmountIn = 1.25;
    interest.Payee = s("INTEREST");
    interest.Reference = s("B-2");
    interest.TransType = s("INT");
    EXPECT_EQ(ReceivedFields(), (std::vector<TTransactionFields> { buy, interest }));
    ASSERT_EQ(NewAccounts().size(), 1u);
    EXPECT_EQ(NewAccounts()[0]->AccountType(), TParsedAccount::atInvestment);
    EXPECT_EQ(NewAccounts()[0]->AccountRawType(), s("Investment"));
}

// Registry keys are "TYPE:ID". A missing UNIQUEIDTYPE gives the "INTERNAL" prefix, and a missing
// TICKER leaves Ticker null.
TEST_F(OfxReadingTest, SecurityListRegistersEverySecurity)
{
    Read(s("<OFX><SECLIST><SECINFO><SECID><UNIQUEID>RS-1<UNIQUEIDTYPE>ISIN</SECID><SECNAME>One<TICKER>ONE"
           "</SECINFO><SECINFO><SECID><UNIQUEID>RS-2</SECID><SECNAME>Two</SECINFO>"
           "<SECINFO><SECNAME>No identifier</SECINFO></SECLIST>"));
    ASSERT_NE(SecurityRegistry(), nullptr);
    const TSecurity *one = SecurityRegistry()->Find(s("ISIN:RS-1"));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->Name, s("One"));
    EXPECT_EQ(one->Ticker, s("ONE"));
    const TSecurity *two = SecurityRegistry()->Find(s("INTERNAL:RS-2"));
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->Name, s("Two"));
    EXPECT_EQ(two->Ticker, QString());
}

// NewAccounts keeps growing across reads in one test, so a second read of the same file adds two
// more accounts, for 4 in total.
TEST_F(OfxReadingTest, StatementsGetAccountsOfTheirOwnInFileOrder)
{
    EXPECT_EQ(Read(OfxFixtureLines("two-statements.ofx")), 3);
    const std::vector<TParsedAccount *> accounts = NewAccounts();
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0]->AccountName(), s("CHECKING"));
    EXPECT_EQ(accounts[1]->AccountName(), s("SAVINGS"));
    ASSERT_EQ(Received.size(), 3u);
    EXPECT_EQ(Received[0]->Account(), accounts[0]);
    EXPECT_EQ(Received[1]->Account(), accounts[0]);
    EXPECT_EQ(Received[2]->Account(), accounts[1]);
    EXPECT_EQ(Received[2]->Row(), 3);

    // The same file read again gets new accounts.
    EXPECT_EQ(Read(OfxFixtureLines("two-statements.ofx")), 3);
    EXPECT_EQ(NewAccounts().size(), 4u);
}

// Only BANKACCTFROM sets BankID; the transfer's BANKACCTTO BANKID 999 is ignored. The ledger AsOf
// equals the date without its "[-5:EST]" zone. The second statement's LEDGERBAL has no BALAMT, so
// it has no ledger balance.
TEST_F(OfxReadingTest, StatementsKeepTheirBankCurrencyAndBalances)
{
    // A transfer names the other account's bank too; only the statement's own counts.
    EXPECT_EQ(Read(s("<OFX><STMTRS><CURDEF>CAD<BANKACCTFROM><BANKID>021000021<ACCTID>1</BANKACCTFROM>"
                     "<BANKTRANLIST><STMTTRN><TRNAMT>-5<FITID>A<BANKACCTTO><BANKID>999<ACCTID>2</BANKACCTTO>"
                     "</STMTTRN></BANKTRANLIST><LEDGERBAL><BALAMT>1234.50<DTASOF>20240131120000[-5:EST]"
                     "</LEDGERBAL><AVAILBAL><BALAMT>-7<DTASOF>20240201</AVAILBAL></STMTRS>"
                     "<CCSTMTRS><BANKTRANLIST><STMTTRN><TRNAMT>-1<FITID>B</STMTTRN></BANKTRANLIST>"
                     "<LEDGERBAL><DTASOF>20240131</LEDGERBAL></CCSTMTRS>")),
        2);
    const std::vector<TParsedAccount *> accounts = NewAccounts();
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0]->BankID(), s("021000021"));
    EXPECT_EQ(accounts[0]->Currency(), s("CAD"));
    ASSERT_TRUE(accounts[0]->LedgerBalance().has_value());
    EXPECT_DOUBLE_EQ(accounts[0]->LedgerBalance()->Amount, 1234.5);
    EXPECT_DOUBLE_EQ(accounts[0]->LedgerBalance()->AsOf, TOFXParser::OFXStrToDate(u"20240131120000"));
    ASSERT_TRUE(accounts[0]->AvailableBalance().has_value());
    EXPECT_DOUBLE_EQ(accounts[0]->AvailableBalance()->Amount, -7);
    // A balance without an amount is no balance.
    EXPECT_EQ(accounts[1]->BankID(), QString());
    EXPECT_FALSE(accounts[1]->LedgerBalance().has_value());
}

// Read each as it comes and each freed at once, the statement's account still counts as one
// with transactions: it stays, with its own details and balance, and takes no transfer's bank.
TEST_F(OfxReadingTest, ReadingEachAsItComesKeepsTheStatementsAccountAsItWas)
{
    // ReadEach hands each transaction to the callback, which deletes it at once. The account must
    // still survive with ACCTID 1, an empty BankID and a ledger balance of 12.
    int handedOver = 0;
    TOFXParser::ReadEach(LinesOf(s("<OFX><STMTRS><BANKACCTFROM><ACCTID>1</BANKACCTFROM><BANKTRANLIST>"
                                   "<STMTTRN><TRNAMT>-5<FITID>A</STMTTRN>"
                                   "<STMTTRN><TRNAMT>-6<FITID>B<BANKACCTTO><BANKID>999<ACCTID>2</BANKACCTTO></STMTTRN>"
                                   "</BANKTRANLIST><LEDGERBAL><BALAMT>12<DTASOF>20240131</LEDGERBAL></STMTRS>")),
        [&handedOver](TParsedTransaction *t) {
            EXPECT_EQ(t->Account()->AccountNumber(), s("1"));
            ++handedOver;
            delete t;
        });
    EXPECT_EQ(handedOver, 2);
    const std::vector<TParsedAccount *> accounts = NewAccounts();
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(accounts[0]->AccountNumber(), s("1"));
    EXPECT_EQ(accounts[0]->BankID(), QString());
    ASSERT_TRUE(accounts[0]->LedgerBalance().has_value());
    EXPECT_DOUBLE_EQ(accounts[0]->LedgerBalance()->Amount, 12);
}

// Neither an empty STMTTRN nor an empty BANKTRANLIST is enough to make an account.
TEST_F(OfxReadingTest, StatementWithoutTransactionsLeavesNoAccount)
{
    EXPECT_EQ(Read(OfxFixtureLines("statement-without-transactions.ofx")), 0);
    EXPECT_TRUE(NewAccounts().empty());
    EXPECT_EQ(Read(s("<OFX><STMTRS><STMTTRN></STMTTRN></STMTRS><CCSTMTRS><BANKTRANLIST>")), 0);
    EXPECT_TRUE(NewAccounts().empty());
}

// Each of the 3000 rounds holds one full statement and two empty ones, so exactly 3000 accounts
// must result.
TEST_F(OfxReadingTest, EmptyStatementsBetweenFullOnesLeaveNoAccounts)
{
    QString body = s("<OFX>");
    for (int i = 0; i < 3000; ++i)
        body += s("<STMTRS><STMTTRN><NAME>A</STMTTRN></STMTRS><STMTRS></STMTRS><CCSTMTRS><BANKTRANLIST></CCSTMTRS>");
    EXPECT_EQ(Read(body), 3000);
    EXPECT_EQ(NewAccounts().size(), 3000u);
}

// The first STMTTRN holds only CCACCTTO, so it is not kept. Its sub-account 1 ends up with no
// transactions and is not listed; only sub-account 2 remains.
TEST_F(OfxReadingTest, EmptyCardAccountLeftBehindASubAccountIsFreed)
{
    Read(s("<OFX><CCSTMTRS><STMTTRN><CCACCTTO><ACCTID>1</CCACCTTO></STMTTRN>"
           "<STMTTRN><NAME>A<CCACCTTO><ACCTID>2</CCACCTTO></STMTTRN></CCSTMTRS>"));
    const std::vector<TParsedAccount *> accounts = NewAccounts();
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(accounts[0]->SubAccountID(), s("2"));
}

// ---- Callbacks ----

class OfxCallbacks : public OfxReadingTest
{
protected:
    // Logs each load call as "load mode progress" and each view as "view payee". It returns
    // `answer`'s verdict, or true when no answer is given.
    int ReadLogged(const QString &text, std::function<bool(int, int)> answer = {})
    {
        return TOFXParser::ParseStrings(
            LinesOf(text),
            [this, answer](int mode, int progress) {
                Events.push_back("load " + std::to_string(mode) + " " + std::to_string(progress));
                return !answer || answer(mode, progress);
            },
            [this](TParsedTransaction *t) {
                Events.push_back("view " + t->Payee().toStdString());
                ++ViewCalls;
            });
    }

    // Returns the last `count` events; `count` must not exceed Events.size().
    std::vector<std::string> ReportTail(size_t count) const
    {
        return { Events.end() - std::ptrdiff_t(count), Events.end() };
    }

    std::vector<std::string> Events;
    int ViewCalls = 0;
};

// Three transactions: A and B in the first statement, C in the second.
const char *TwoStatements = "<OFX><STMTRS><STMTTRN><NAME>A</STMTTRN><STMTTRN><NAME>B</STMTTRN></STMTRS>"
                            "<STMTRS><STMTTRN><NAME>C</STMTTRN></STMTRS></OFX>";

// Order: "load 0 0" first, then at least one load call per '<' while reading, then the report,
// then "load 2 0". In the report, each view is followed by "load 1 n", where n is that
// transaction's index within its account. readingCalls excludes the first event and the last 7, so
// Events[readingCalls] is the final reading-phase call, "load 1 3".
TEST_F(OfxCallbacks, ProgressBeforeEveryTagThenTheReport)
{
    EXPECT_EQ(ReadLogged(s(TwoStatements)), 3);
    ASSERT_FALSE(Events.empty());
    EXPECT_EQ(Events.front(), "load 0 0");
    EXPECT_EQ(ReportTail(7),
        (std::vector<std::string> { "view A", "load 1 0", "view B", "load 1 1", "view C", "load 1 0", "load 2 0" }));
    const size_t tagCount = size_t(QString::fromLatin1(TwoStatements).count(u'<'));
    const size_t readingCalls = Events.size() - 1 - 7;
    EXPECT_GE(readingCalls, tagCount);
    // While reading, progress is the number of transactions kept so far.
    EXPECT_EQ(Events[readingCalls], "load 1 3");
}

TEST_F(OfxCallbacks, StopWhileReadingStillReportsWhatWasRead)
{
    bool stopped = false;
    // Returns false once, at reading progress 2 before any view, so C is never kept. A and B are
    // still reported and the count is 2.
    const int count = ReadLogged(s(TwoStatements), [&](int mode, int progress) {
        if (mode == 1 && progress == 2 && ViewCalls == 0 && !stopped) {
            stopped = true;
            return false;
        }
        return true;
    });
    EXPECT_EQ(count, 2);
    EXPECT_EQ(ReportTail(5), (std::vector<std::string> { "view A", "load 1 0", "view B", "load 1 1", "load 2 0" }));
}

TEST_F(OfxCallbacks, StopWhileReportingSkipsTheRestOfThatAccountOnly)
{
    const int count = ReadLogged(
        s(TwoStatements), [&](int mode, int progress) { return !(mode == 1 && progress == 0 && ViewCalls == 1); });
    EXPECT_EQ(count, 3);
    EXPECT_EQ(ReportTail(5), (std::vector<std::string> { "view A", "load 1 0", "view C", "load 1 0", "load 2 0" }));
}

TEST_F(OfxCallbacks, TextWithoutBodyStillStartsAndEnds)
{
    // Without an "<OFX>" marker, only the start and end calls happen.
    EXPECT_EQ(ReadLogged(s("OFXHEADER:100\n<NOBODY>")), 0);
    EXPECT_EQ(Events, (std::vector<std::string> { "load 0 0", "load 2 0" }));
}

TEST_F(OfxCallbacks, ErrorInAReceiverEndsTheLoadAndReachesTheCaller)
{
    const TStatementLines lines = LinesOf(s(TwoStatements));
    std::vector<std::string> events;
    // The exception thrown by the view receiver reaches the caller. "2 0" is still the last load
    // call logged.
    EXPECT_THROW(TOFXParser::ParseStrings(
                     lines,
                     [&](int mode, int progress) {
                         events.push_back(std::to_string(mode) + " " + std::to_string(progress));
                         return true;
                     },
                     [](TParsedTransaction *) { throw std::runtime_error("receiver failed"); }),
        std::runtime_error);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "2 0");
}

TEST_F(OfxCallbacks, MissingCallbacksAreAllowed)
{
    // Empty std::function values are accepted for both callbacks, and the count is still returned.
    EXPECT_EQ(TOFXParser::ParseStrings(LinesOf(s(TwoStatements)), {}, {}), 3);
}

} // namespace
