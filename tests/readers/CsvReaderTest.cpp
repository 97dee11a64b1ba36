/*
 * Runs table-driven reads of CSV bytes through the fixture's Read with either a built-in profile
 * or inline profile text, and checks what comes back. The main table, shapes(), covers encodings,
 * preambles, sign conventions, number and date formats, filters and memo templates. Later tests
 * cover generated IDs, running and closing balances, and failure texts for bad rows, missing
 * columns and profile test rows. Each check looks at the Received transactions in the order the
 * reader handed them over. Every case uses its own Read call, and Read empties Received first.
 */
#include "CsvReadingTest.h"

#include "model/StableTransactionIds.h"
#include "readers/CsvBuiltInProfiles.h"

#include <QStringConverter>

#include <cmath>
#include <optional>

namespace {

// One expected transaction. Date is yyyy-MM-dd text, compared with the fixture's DateText. Memo
// and Account default to empty, so most shapes list only date, amount and payee.
struct TExpected
{
    const char *Date;
    double Amount;
    const char *Payee;
    const char *Memo = "";
    const char *Account = "";
};

// One input file, the profile that reads it, and the transactions it must yield.
struct TShape
{
    const char *Name;
    // A built-in profile's file name, or the profile's text.
    const char *Profile;
    // Raw bytes rather than text, so encodings and a byte-order mark reach the reader unchanged.
    QByteArray Csv;
    // In handover order, and its size must equal the number received. In the multi-currency shape
    // both EUR rows come before the GBP row.
    std::vector<TExpected> Expected;
};

// Encodes a UTF-8 literal as windows-1252 bytes, so each umlaut arrives as a single byte that the
// profile's encoding has to decode.
QByteArray windows1252(const char *utf8)
{
    QStringEncoder encoder("windows-1252");
    return encoder(QString::fromUtf8(utf8));
}

// Maps Date, Amount and Payee by header name. Tests append text to it: "Id = Ref" lands in its
// last section, [Columns], while appended "[Values]" or "[Sign]" text opens new sections.
const char *const Minimal = "[Profile]\nFormat = 1\n[Columns]\nDate = Date\nAmount = Amount\nPayee = Payee\n";

// Expected amounts show each profile's sign rules. In the multi-currency shape the fee is added,
// so -3.50 with a fee of 0.20 becomes -3.7, and the PENDING row is dropped. The credit-card
// profile turns charge 25.99 into -25.99 and payment -100.00 into 100. The split-column profile
// makes withdrawal 4.50 into -4.5.
std::vector<TShape> shapes()
{
    return {
        { "German savings bank, windows-1252, preamble and closing lines", "german-savings-bank.csvmap",
            windows1252("\"Umsätze Girokonto\";\"Zeitraum: 01.02.2024 - 29.02.2024\"\n"
                        "\"Neuer Kontostand\";\"1.234,56 EUR\"\n\n"
                        "\"Buchungstag\";\"Wertstellung (Valuta)\";\"Vorgang\";\"Buchungstext\";"
                        "\"Beguenstigter/Zahlungspflichtiger\";\"Verwendungszweck\";\"Betrag\"\n"
                        "\"01.02.2024\";\"01.02.2024\";\"Lastschrift\";\"x\";\"Stadtwerke Köln\";\"Strom Februar\";"
                        "\"-1.000,00\"\n"
                        "\"02.02.2024\";\"03.02.2024\";\"Gutschrift\";\"x\";\"Müller GmbH\";\"Gehalt\";\"2.345,67\"\n"
                        "\n\"Alter Kontostand\";\"3.000,00 EUR\"\n"),
            { { "2024-02-01", -1000.0, "Stadtwerke Köln", "Strom Februar" },
                { "2024-02-02", 2345.67, "Müller GmbH", "Gehalt" } } },
        { "Dutch current account, indicator", "dutch-current-account.csvmap",
            "\"Datum\",\"Naam / Omschrijving\",\"Rekening\",\"Tegenrekening\",\"Code\",\"Af Bij\",\"Bedrag (EUR)\","
            "\"Mutatiesoort\",\"Mededelingen\"\n"
            "\"20240305\",\"Albert Heijn 1234\",\"NL01\",\"\",\"BA\",\"Af\",\"23,45\",\"Betaalautomaat\",\"Pasvolgnr "
            "1\"\n"
            "\"20240306\",\"Werkgever "
            "BV\",\"NL01\",\"NL02\",\"OV\",\"Bij\",\"1500,00\",\"Overschrijving\",\"Salaris\"\n",
            { { "2024-03-05", -23.45, "Albert Heijn 1234", "Pasvolgnr 1" },
                { "2024-03-06", 1500.0, "Werkgever BV", "Salaris" } } },
        { "North American split columns, CRLF and grouping", "north-american-split-columns.csvmap",
            "Date,Description,Withdrawals,Deposits,Balance\r\n"
            "01/05/2024,COFFEE SHOP,4.50,,\"1,995.50\"\r\n"
            "01/06/2024,PAYROLL,,\"2,000.00\",\"3,995.50\"\r\n",
            { { "2024-01-05", -4.5, "COFFEE SHOP" }, { "2024-01-06", 2000.0, "PAYROLL" } } },
        { "Multi-currency app account: filter, fee and one account per currency", "multi-currency-app-account.csvmap",
            "Type,Started Date,Completed Date,Description,Amount,Fee,Currency,State,Balance\n"
            "CARD_PAYMENT,2024-04-01 10:00:00,2024-04-02 09:15:30,Cafe,-3.50,0.20,EUR,COMPLETED,96.30\n"
            "TOPUP,2024-04-02 10:00:00,,Top-up,100.00,0.00,GBP,PENDING,\n"
            "TRANSFER,2024-04-03 10:00:00,2024-04-03 11:00:00,Rent,-500.00,0.00,GBP,COMPLETED,400.00\n"
            "CARD_PAYMENT,2024-04-04 10:00:00,2024-04-04 12:00:00,Bakery,-2.00,0.00,EUR,COMPLETED,94.30\n",
            { { "2024-04-02", -3.7, "Cafe", "", "EUR" }, { "2024-04-04", -2.0, "Bakery", "", "EUR" },
                { "2024-04-03", -500.0, "Rent", "", "GBP" } } },
        { "Credit card with charges positive", "credit-card-charges-positive.csvmap",
            "Transaction Date,Posting Date,Description,Amount,Original Amount\n"
            "03/14/2024,03/15/2024,BOOKSHOP,25.99,\n"
            "03/20/2024,03/20/2024,PAYMENT THANK YOU,-100.00,\n",
            { { "2024-03-14", -25.99, "BOOKSHOP" }, { "2024-03-20", 100.0, "PAYMENT THANK YOU" } } },
        { "Quoted fields with embedded line breaks, delimiters and doubled quotes", Minimal,
            "Date,Payee,Amount\n"
            "2024-01-02,\"Smith, John \"\"JJ\"\"\",-1.00\n"
            "2024-01-03,\"Two\nlines\",2.00\n",
            { { "2024-01-02", -1.0, "Smith, John \"JJ\"" }, { "2024-01-03", 2.0, "Two lines" } } },
        { "Byte-order mark", Minimal,
            "\xEF\xBB\xBF"
            "Date;Payee;Amount\n2024-02-01;Café;-1,50\n",
            { { "2024-02-01", -1.5, "Café" } } },
        { "Decimal comma with grouping decided from every value", Minimal,
            "Date;Payee;Amount\n2024-01-01;A;-1.000\n2024-01-02;B;1.234.567,89\n2024-01-03;C;12,5\n",
            { { "2024-01-01", -1000.0, "A" }, { "2024-01-02", 1234567.89, "B" }, { "2024-01-03", 12.5, "C" } } },
        { "Two-digit years in a fixed pattern",
            "[Profile]\nFormat = 1\n[Columns]\nDate = Date\nAmount = Amount\nPayee = Payee\n"
            "[Values]\nDateFormat = d/M/yy\n",
            "Date,Payee,Amount\n5/6/53,Old,1\n31/12/24,New,2\n",
            { { "1953-06-05", 1.0, "Old" }, { "2024-12-31", 2.0, "New" } } },
        { "Dates in automatic mode: a later day above 12 settles the order", Minimal,
            "Date,Payee,Amount\n03/04/2024,A,1\n25/04/2024,B,2\n",
            { { "2024-04-03", 1.0, "A" }, { "2024-04-25", 2.0, "B" } } },
        { "Preamble account number, skip and end rules, templates",
            "[Profile]\nFormat = 1\n[Read]\nHeader = line 3\nSkipRow = ^Pending\nEnd = ^Total\n"
            "[Columns]\nDate = Date\nAmount = Amount\nPayee = Payee\n"
            "Memo = {Text}: {Purpose} (ref {Ref})\n"
            "[Account]\nNumber = preamble ^Account;(\\S+)\n",
            "Account;DE99 1234\nPeriod;2024\nDate;Payee;Amount;Text;Purpose;Ref\n"
            "Pending;x;1;;;\n2024-05-01;A;1;Card;Lunch;7\n2024-05-02;B;2;;Books;\nTotal;;3;;;\n2024-05-03;C;3;;;\n",
            { { "2024-05-01", 1.0, "A", "Card: Lunch (ref 7)", "DE99" },
                { "2024-05-02", 2.0, "B", "Books", "DE99" } } },
        { "A memo equal to the payee is left empty; alternatives take the first column present",
            "[Profile]\nFormat = 1\n[Columns]\nDate = Date\nAmount = Amount\nPayee = Name|Payee\nMemo = Payee\n",
            "Date,Payee,Amount\n2024-01-01,Same,1\n", { { "2024-01-01", 1.0, "Same", "" } } },
    };
}

// Adds ShapeProfile so a table entry can name either a built-in profile or inline profile text.
class CsvShapesTest : public CsvReadingTest
{
protected:
    // A built-in profile by its file name, or a profile's text.
    static TCsvProfile ShapeProfile(const char *profile)
    {
        const QString text = QString::fromUtf8(profile);
        // Only the ".csvmap" suffix chooses between a resource under ":/csvmap/" and inline
        // parsing, so inline text must not end with that suffix.
        return text.endsWith(QLatin1StringView(".csvmap")) ? ProfileFile(QStringLiteral(":/csvmap/") + text)
                                                           : Profile(text);
    }
};

TEST_F(CsvShapesTest, EveryShapeReadsAsExpected)
{
    for (const TShape &shape : shapes()) {
        // Names the failing shape, since every shape shares the same assertion lines.
        SCOPED_TRACE(shape.Name);
        const TCsvReadResult result = Read(shape.Csv, ShapeProfile(shape.Profile));
        // An ASSERT returns from the whole test, so a failing shape hides the ones after it.
        ASSERT_TRUE(result.Succeeded()) << result.FailureText().toStdString();
        ASSERT_EQ(Received.size(), shape.Expected.size());
        for (std::size_t i = 0; i < Received.size(); ++i) {
            const TParsedTransaction *t = Received[i];
            const TExpected &e = shape.Expected[i];
            SCOPED_TRACE(i);
            // Row counts handed-over transactions from 1, not file lines. The German shape has
            // three preamble lines before its header, yet its first transaction is row 1.
            EXPECT_EQ(t->Row(), int(i + 1));
            EXPECT_EQ(DateText(t), QLatin1StringView(e.Date));
            EXPECT_NEAR(t->Amount(), e.Amount, 1e-9);
            EXPECT_EQ(t->Payee(), QString::fromUtf8(e.Payee));
            EXPECT_EQ(t->Memo(), QString::fromUtf8(e.Memo));
            EXPECT_EQ(t->AccountName(), QString::fromUtf8(e.Account));
            // Every transaction needs a non-empty reference even with no Id column mapped.
            EXPECT_FALSE(t->Reference().isEmpty());
        }
    }
}

// The credit-card profile must give its account the raw type "CCard".
TEST_F(CsvShapesTest, TheCreditCardProfileMakesACreditCardAccount)
{
    Read("Transaction Date,Posting Date,Description,Amount\n03/14/2024,03/15/2024,BOOKSHOP,25.99\n",
        ProfileFile(QStringLiteral(":/csvmap/credit-card-charges-positive.csvmap")));
    ASSERT_EQ(Received.size(), 1U);
    EXPECT_EQ(Received[0]->AccountRawType(), QStringLiteral("CCard"));
}

TEST_F(CsvShapesTest, FiveBuiltInProfiles)
{
    // The count is fixed at five, so adding a built-in profile means updating this number.
    EXPECT_EQ(CsvBuiltInProfilePaths().size(), 5);
    for (const QString &path : CsvBuiltInProfilePaths()) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(ProfileFile(path).HasMatch());
    }
}

// Identical rows must get distinct references. Reading a longer file that starts with the same
// three rows must then reproduce those three references.
TEST_F(CsvShapesTest, GeneratedIdsAreStableAndTellIdenticalRowsApart)
{
    const QByteArray csv = "Date,Payee,Amount\n2024-01-02,Shop,-5\n2024-01-02,Shop,-5\n2024-01-03,Shop,-5\n";
    const TCsvProfile profile = Profile(QString::fromUtf8(Minimal));
    Read(csv, profile);
    ASSERT_EQ(Received.size(), 3U);
    const QStringList first { Received[0]->Reference(), Received[1]->Reference(), Received[2]->Reference() };
    // Two of the three rows are identical, so a set size of 3 shows the references tell them
    // apart.
    EXPECT_EQ(QSet<QString>(first.cbegin(), first.cend()).size(), 3);
    // A later download overlapping the first gives its rows the same IDs.
    Read(
        "Date,Payee,Amount\n2024-01-02,Shop,-5\n2024-01-02,Shop,-5\n2024-01-03,Shop,-5\n2024-01-04,Shop,-1\n", profile);
    ASSERT_EQ(Received.size(), 4U);
    EXPECT_EQ((QStringList { Received[0]->Reference(), Received[1]->Reference(), Received[2]->Reference() }), first);
}

// Rows for the same day are interleaved with other days and payees. The references must still
// equal StableIds computed over all six rows in order, so numbering counts matching rows across
// the whole account.
TEST_F(CsvShapesTest, GeneratedIdsAreNumberedOverTheWholeAccountWhateverTheOrderOfItsDays)
{
    Read("Date,Payee,Amount\n2024-01-02,Shop,-5\n2024-01-03,Shop,-5\n2024-01-02,Shop,-5\n2024-01-03,Shop,-5\n"
         "2024-01-02,Cafe,-5\n2024-01-02,Shop,-5\n",
        Profile(QString::fromUtf8(Minimal)));
    ASSERT_EQ(Received.size(), 6U);
    // Uses the first row's account key for all six rows, since Minimal yields a single account
    // here.
    const std::vector<TStableId> whole = StableIds(StableAccountKey(*Received[0]->Account()),
        std::vector<const TParsedTransaction *>(Received.cbegin(), Received.cend()));
    for (std::size_t i = 0; i < Received.size(); ++i)
        EXPECT_EQ(Received[i]->Reference(), whole[i].Text()) << i;
}

// A mapped Id column's value becomes the reference verbatim, with no generated ID.
TEST_F(CsvShapesTest, AnIdColumnIsTakenAsItIs)
{
    Read("Date,Payee,Amount,Ref\n2024-01-02,Shop,-5,A17\n",
        Profile(QString::fromUtf8(Minimal) + QStringLiteral("Id = Ref\n")));
    ASSERT_EQ(Received.size(), 1U);
    EXPECT_EQ(Received[0]->Reference(), QStringLiteral("A17"));
}

// Expected closing balance of one account. Account is empty when the account has no name, Amount
// is NaN for no closing balance, and AsOf is ISO date text.
struct TClosing
{
    const char *Account;
    double Amount;
    const char *AsOf;
};

struct TBalanceCase
{
    const char *Name;
    const char *Profile;
    QByteArray Csv;
    // Each transaction's running balance, in the order handed over; NaN where it has none.
    std::vector<double> Running;
    // One entry per run of consecutive transactions sharing an account, in handover order.
    std::vector<TClosing> Closing;
};

TEST_F(CsvShapesTest, TheBalanceColumnGivesRunningBalancesAndTheLastRowsBalanceCloses)
{
    // NaN stands for "none" because a double has no empty state. It is tested with std::isnan,
    // never compared with ==.
    const double none = std::nan("");
    // Newest-first input shows the closing balance comes from the first row of the latest day
    // (2795.5), not the last row (1995.5). Inverted signs turn balance 125.99 into -125.99, and
    // "n/a" gives no balance rather than a failure.
    const std::vector<TBalanceCase> cases {
        { "oldest first, a row without a balance", "north-american-split-columns.csvmap",
            "Date,Description,Withdrawals,Deposits,Balance\n"
            "01/05/2024,COFFEE SHOP,4.50,,\"1,995.50\"\n"
            "01/06/2024,PAYROLL,,\"2,000.00\",\n"
            "01/06/2024,RENT,\"1,200.00\",,\"2,795.50\"\n",
            { 1995.5, none, 2795.5 }, { { "", 2795.5, "2024-01-06" } } },
        { "newest first: the first row of the last day closes", "north-american-split-columns.csvmap",
            "Date,Description,Withdrawals,Deposits,Balance\n"
            "01/06/2024,RENT,\"1,200.00\",,\"2,795.50\"\n"
            "01/06/2024,PAYROLL,,\"2,000.00\",\"3,995.50\"\n"
            "01/05/2024,COFFEE SHOP,4.50,,\"1,995.50\"\n",
            { 2795.5, 3995.5, 1995.5 }, { { "", 2795.5, "2024-01-06" } } },
        { "one account per currency, rows the filter leaves out have no say", "multi-currency-app-account.csvmap",
            "Type,Started Date,Completed Date,Description,Amount,Fee,Currency,State,Balance\n"
            "CARD_PAYMENT,2024-04-01 10:00:00,2024-04-02 09:15:30,Cafe,-3.50,0.20,EUR,COMPLETED,96.30\n"
            "TRANSFER,2024-04-03 10:00:00,2024-04-03 11:00:00,Rent,-500.00,0.00,GBP,COMPLETED,400.00\n"
            "CARD_PAYMENT,2024-04-04 10:00:00,2024-04-04 12:00:00,Bakery,-2.00,0.00,EUR,COMPLETED,94.30\n"
            "TOPUP,2024-04-05 10:00:00,,Top-up,100.00,0.00,GBP,PENDING,500.00\n",
            { 96.3, 94.3, 400.0 }, { { "EUR", 94.3, "2024-04-04" }, { "GBP", 400.0, "2024-04-03" } } },
        { "inverted amounts invert the balance, unreadable balances are none",
            "[Profile]\nFormat = 1\n[Columns]\nDate = Date\nAmount = Amount\nPayee = Payee\nBalance = Owed\n"
            "[Sign]\nInvert = yes\n",
            "Date,Payee,Amount,Owed\n2024-03-14,BOOKSHOP,25.99,125.99\n2024-03-15,CAFE,4.00,n/a\n", { -125.99, none },
            { { "", -125.99, "2024-03-14" } } },
        { "no balance column, no closing balance", "credit-card-charges-positive.csvmap",
            "Transaction Date,Posting Date,Description,Amount\n03/14/2024,03/15/2024,BOOKSHOP,25.99\n", { none },
            { { "", none, "" } } },
    };
    for (const TBalanceCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TCsvReadResult result = Read(c.Csv, ShapeProfile(c.Profile));
        ASSERT_TRUE(result.Succeeded()) << result.FailureText().toStdString();
        ASSERT_EQ(Received.size(), c.Running.size());
        // Records each change of account, which matches Closing only because the reader groups
        // transactions by account.
        std::vector<const TParsedAccount *> accounts;
        for (std::size_t i = 0; i < Received.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Received[i]->HasRunningBalance(), !std::isnan(c.Running[i]));
            if (Received[i]->HasRunningBalance()) {
                EXPECT_NEAR(Received[i]->RunningBalance(), c.Running[i], 1e-9);
            }
            // Appends only when the account differs from the previous one. Returning to an earlier
            // account would add a duplicate and fail the size check.
            if (accounts.empty() || accounts.back() != Received[i]->Account())
                accounts.push_back(Received[i]->Account());
        }
        ASSERT_EQ(accounts.size(), c.Closing.size());
        for (std::size_t i = 0; i < accounts.size(); ++i) {
            const std::optional<TParsedAccount::TBalance> &closing = accounts[i]->LedgerBalance();
            EXPECT_EQ(accounts[i]->AccountName(), QString::fromUtf8(c.Closing[i].Account));
            // An ASSERT, because the lines below dereference closing.
            ASSERT_EQ(closing.has_value(), !std::isnan(c.Closing[i].Amount));
            if (closing) {
                EXPECT_NEAR(closing->Amount, c.Closing[i].Amount, 1e-9);
                // AsOf is a day number, turned into ISO text to compare with the expected date.
                EXPECT_EQ(DateFromDayNumber(closing->AsOf).toString(Qt::ISODate), QLatin1StringView(c.Closing[i].AsOf));
            }
        }
    }
}

struct TBadRowCase
{
    const char *Name;
    const char *Profile;
    QByteArray Csv;
    // The full failure text: "row N: reason", where N counts file lines with the header as 1, then
    // a newline and the raw line indented four spaces.
    const char *Message;
};

TEST_F(CsvShapesTest, ABadRowStopsTheReadingWithItsLineTextAndReason)
{
    const std::vector<TBadRowCase> cases {
        { "impossible date", "[Values]\nDateFormat = dd.MM.yyyy\n",
            "Date;Payee;Amount\n01.02.2024;A;1\n31.02.2024;B;2\n",
            "row 3: '31.02.2024' is not a date in dd.MM.yyyy\n    31.02.2024;B;2" },
        { "not an amount", "", "Date,Payee,Amount\n2024-01-01,A,abc\n",
            "row 2: 'abc' is not an amount\n    2024-01-01,A,abc" },
        { "in and out both given", "[Sign]\nMode = in-out\n[Columns]\nIn = In\nOut = Out\n",
            "Date,Payee,In,Out\n2024-01-01,A,1.00,2.00\n",
            "row 2: both '1.00' in and '2.00' out are given\n    2024-01-01,A,1.00,2.00" },
        { "unknown indicator", "[Sign]\nMode = indicator\nOutWhen = D\nInWhen = C\n[Columns]\nIndicator = DC\n",
            "Date,Payee,Amount,DC\n2024-01-01,A,1.00,X\n",
            "row 2: 'X' is in neither OutWhen nor InWhen\n    2024-01-01,A,1.00,X" },
    };
    for (const TBadRowCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Each snippet is appended to Minimal. The empty snippet in "not an amount" leaves Minimal
        // alone.
        const TCsvReadResult result = Read(c.Csv, Profile(QString::fromUtf8(Minimal) + QString::fromUtf8(c.Profile)));
        EXPECT_FALSE(result.Succeeded());
        EXPECT_EQ(result.FailureText(), QString::fromUtf8(c.Message));
        // One bad row discards everything, even the good row read before it in the impossible-date
        // case, so nothing is received and Count is 0.
        EXPECT_TRUE(Received.empty());
        EXPECT_EQ(result.Count, 0);
    }
}

// With OnBadRow = skip, the unreadable date is left out, reading carries on to row C, and the row
// is listed in Skipped.
TEST_F(CsvShapesTest, WithSkipABadRowIsLeftOutAndListed)
{
    const TCsvReadResult result = Read("Date,Payee,Amount\n2024-01-01,A,1\n2024-13-45,B,2\n2024-01-03,C,3\n",
        Profile(QString::fromUtf8(Minimal) + QStringLiteral("[Rows]\nOnBadRow = skip\n")));
    EXPECT_TRUE(result.Succeeded());
    ASSERT_EQ(Received.size(), 2U);
    EXPECT_EQ(Received[1]->Payee(), QStringLiteral("C"));
    ASSERT_EQ(result.Skipped.size(), 1U);
    EXPECT_EQ(result.Skipped[0].Line, 3);
    EXPECT_EQ(result.Skipped[0].Text, QStringLiteral("2024-13-45,B,2"));
}

TEST_F(CsvShapesTest, AProfileNeedingAMissingColumnIsRefusedWithItsLine)
{
    const TCsvReadResult result = Read("Datum,Payee,Amount\n2024-01-01,A,1\n", Profile(QString::fromUtf8(Minimal)));
    EXPECT_EQ(result.FailureText(), QStringLiteral("Test.csvmap, line 4: the file has no column Date for Date"));
    EXPECT_TRUE(Received.empty());
}

// A profile's [Test] rows are read and checked before the file itself. A mismatch rejects the
// whole read even though the file's own data is valid.
TEST_F(CsvShapesTest, TestRowsAreCheckedWhenTheProfileIsUsed)
{
    const QString profile = QString::fromUtf8(Minimal) + QStringLiteral("[Values]\nDecimalMark = ,\n[Test]\n");
    EXPECT_TRUE(Read("Date;Payee;Amount\n2024-01-01;A;1\n",
        Profile(profile + QStringLiteral("Row = 2024-02-03;Shop;-1,50\nExpect = 2024-02-03 | -1.5 | Shop\n")))
                    .Succeeded());
    const TCsvReadResult failed = Read("Date;Payee;Amount\n2024-01-01;A;1\n",
        Profile(profile + QStringLiteral("Row = 2024-02-03;Shop;-1,50\nExpect = 2024-02-03 | -15 | Shop\n")));
    EXPECT_EQ(failed.FailureText(),
        QStringLiteral("Test.csvmap, line 9: the test row reads as 2024-02-03 | -1.50 | Shop, expected "
                       "2024-02-03 | -15 | Shop"));
    EXPECT_TRUE(Received.empty());
}

// Both the "|" delimiter and the header must be found even though a one-line preamble comes first.
TEST_F(CsvShapesTest, AutomaticDetectionOfTheDelimiterAndHeaderTakesTheHeaderBelowAPreamble)
{
    Read("Account statement\nDate|Payee|Amount\n2024-01-01|A|1.5\n", Profile(QString::fromUtf8(Minimal)));
    ASSERT_EQ(Received.size(), 1U);
    EXPECT_EQ(Received[0]->Payee(), QStringLiteral("A"));
}

} // namespace
