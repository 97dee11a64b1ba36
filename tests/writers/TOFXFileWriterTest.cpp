/*
 * Tests the writing of OFX, QFX and QBO statement files from parsed transactions. Most cases build
 * a TTestStatement of accounts and transactions, assemble it with TOFXFileWriter::Assemble using
 * options from optionsFor, and check the lines with hasLinesInOrder. The options fix the write
 * time, so the server time line is the same on every run. Other cases test the parts the writer
 * uses directly: TOFXMarkup escaping and charsets, the TOFXTransactionFields helpers,
 * TOFXInstitution checks and the choice of format by file extension. A TOFXWriteNotes passed to
 * Assemble collects what the writer left out, such as balances or institution fields.
 */
#include "writers/TOFXFileWriter.h"

#include "WriterTestSupport.h"
#include "helpers/DayNumber.h"
#include "model/TParsedAccount.h"
#include "writers/TOFXMarkup.h"
#include "writers/TOFXTransactionFields.h"
#include "writers/TOutputFormat.h"

#include <QList>
#include <QRegularExpression>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// The write time is fixed and in UTC, so the server time line is known in advance. The version
// defaults to SGML 1.0.2.
TOFXOutputOptions optionsFor(TOutputFormat format, TOFXVersion version = TOFXVersion::Sgml102)
{
    TOFXOutputOptions options;
    options.Format = format;
    options.Version = version;
    options.WrittenAt = QDateTime(QDate(2026, 12, 14), QTime(11, 30, 5), QTimeZone::utc());
    return options;
}

// Decodes the assembled bytes as UTF-8 so that lines can be compared as strings. Notes, when
// given, receive what the writer reports.
QString written(const TTestStatement &statement, const TOFXOutputOptions &options, TOFXWriteNotes *notes = nullptr)
{
    return QString::fromUtf8(TOFXFileWriter::Assemble(statement.Transactions(), options, notes));
}

// Whether every expected line is a whole line of the file, each after the one before.
::testing::AssertionResult hasLinesInOrder(const QString &file, std::initializer_list<const char *> expected)
{
    // OFX lines end in CR LF, so splitting on it gives whole lines, and a bare LF would stay
    // inside a line.
    const QStringList lines = file.split(QStringLiteral("\r\n"));
    qsizetype at = 0;
    for (const char *line : expected) {
        // Each search starts just after the last match, so the expected lines must keep their
        // order, though other lines may stand between them.
        const qsizetype found = lines.indexOf(QString::fromUtf8(line), at);
        if (found < 0)
            return ::testing::AssertionFailure() << "no line \"" << line << "\" after line " << at << " of\n"
                                                 << file.toStdString();
        at = found + 1;
    }
    return ::testing::AssertionSuccess();
}

// Counts occurrences anywhere in the file, not just whole lines.
qsizetype countOf(const QString &file, const char *text) { return file.count(QString::fromUtf8(text)); }

// A day number is whole at midnight, and a fraction adds a time of day; for example, 0.75 is 18:00
// in the test below.
double day(int year, int month, int dayOfMonth) { return DayNumberFromDate(QDate(year, month, dayOfMonth)); }

TEST(OFXFileWriter, SgmlHeaderSignonAndBankStatement)
{
    TTestStatement statement;
    TParsedAccount &checking = statement.AddAccount("Checking", "CHECKING");
    checking.SetAccountNumber(Text("0012345"));
    checking.SetBankID(Text("021000021"));
    checking.SetAccountType(TParsedAccount::atBank);
    TParsedTransaction &rent = statement.AddTransaction(checking, -850, "Landlord");
    rent.SetReference(Text("A1"));
    rent.SetDate(day(2024, 1, 31) + 0.75); // 18:00: the day alone is written
    TParsedTransaction &salary = statement.AddTransaction(checking, 2500.5, "Employer");
    salary.SetReference(Text("A2"));
    salary.SetDate(day(2024, 1, 2));

    // Transactions are listed in the order they were added, while DTSTART and DTEND are the
    // earliest and latest posting days, whichever row comes first.
    const QString file = written(statement, optionsFor(TOutputFormat::Ofx));
    // The SGML header is nine key:value lines and a blank line, each ending in CR LF, before the
    // OFX root element.
    EXPECT_TRUE(file.startsWith(QStringLiteral("OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\n"
                                               "ENCODING:USASCII\r\nCHARSET:1252\r\nCOMPRESSION:NONE\r\n"
                                               "OLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n<OFX>\r\n")));
    // The signon block reports success and the fixed write time. The bank statement then takes
    // BANKID from the bank ID and ACCTID from the account number, and the sign of each amount
    // decides DEBIT or CREDIT.
    EXPECT_TRUE(hasLinesInOrder(file,
        { "<SIGNONMSGSRSV1>", "<SONRS>", "<STATUS>", "<CODE>0", "<SEVERITY>INFO", "</STATUS>",
            "<DTSERVER>20261214113005[0:GMT]", "<LANGUAGE>ENG", "</SONRS>", "</SIGNONMSGSRSV1>", "<BANKMSGSRSV1>",
            "<STMTTRNRS>", "<TRNUID>1", "<STMTRS>", "<CURDEF>USD", "<BANKACCTFROM>", "<BANKID>021000021",
            "<ACCTID>0012345", "<ACCTTYPE>CHECKING", "</BANKACCTFROM>", "<BANKTRANLIST>", "<DTSTART>20240102",
            "<DTEND>20240131", "<STMTTRN>", "<TRNTYPE>DEBIT", "<DTPOSTED>20240131", "<TRNAMT>-850.00", "<FITID>A1",
            "<NAME>Landlord", "</STMTTRN>", "<STMTTRN>", "<TRNTYPE>CREDIT", "<DTPOSTED>20240102", "<TRNAMT>2500.50",
            "<FITID>A2", "<NAME>Employer", "</STMTTRN>", "</BANKTRANLIST>", "</STMTRS>", "</STMTTRNRS>",
            "</BANKMSGSRSV1>", "</OFX>" }));
    // Leaf elements stay unclosed in SGML.
    EXPECT_EQ(countOf(file, "</TRNAMT>"), 0);
    // A plain OFX file gets no institution block.
    EXPECT_FALSE(file.contains(QStringLiteral("<FI>")));
}

TEST(OFXFileWriter, XmlClosesEveryElementAndIsUtf8)
{
    TTestStatement statement;
    TParsedAccount &checking = statement.AddAccount("Checking", "");
    statement.AddTransaction(checking, -12.5, "Caf\xC3\xA9");

    // XML 2.2.0 replaces the SGML key lines with an XML declaration and a processing-instruction
    // header. It declares UTF-8, so the accented payee is written as its UTF-8 bytes.
    const QString file = written(statement, optionsFor(TOutputFormat::Ofx, TOFXVersion::Xml220));
    EXPECT_TRUE(file.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n"
                                               "<?OFX OFXHEADER=\"200\" VERSION=\"220\" SECURITY=\"NONE\" "
                                               "OLDFILEUID=\"NONE\" NEWFILEUID=\"NONE\"?>\r\n<OFX>\r\n")));
    // Every element is closed on its own line, leaf elements included.
    EXPECT_TRUE(hasLinesInOrder(file,
        { "<CODE>0</CODE>", "<STMTTRN>", "<TRNTYPE>DEBIT</TRNTYPE>", "<DTPOSTED>20180305</DTPOSTED>",
            "<TRNAMT>-12.50</TRNAMT>", "<NAME>Caf\xC3\xA9</NAME>", "</STMTTRN>" }));
}

TEST(OFXFileWriter, TextBeyondCodePage1252IsWrittenAsUtf8AndSaysSo)
{
    TTestStatement statement;
    TParsedAccount &checking = statement.AddAccount("Checking", "");
    // A payee with characters that code page 1252 cannot hold switches the whole file to UTF-8,
    // and the header says so.
    statement.AddTransaction(checking, -1, "\xE6\x9D\xB1\xE4\xBA\xAC Sushi \xF0\x9F\x8D\xA3");
    const QByteArray bytes = TOFXFileWriter::Assemble(statement.Transactions(), optionsFor(TOutputFormat::Ofx));
    EXPECT_TRUE(bytes.contains("ENCODING:UTF-8\r\nCHARSET:NONE\r\n"));
    EXPECT_TRUE(bytes.contains("<NAME>\xE6\x9D\xB1\xE4\xBA\xAC Sushi \xF0\x9F\x8D\xA3\r\n"));

    TTestStatement western;
    TParsedAccount &account = western.AddAccount("Checking", "");
    // Text that code page 1252 can hold keeps the file in that code page, with one byte per
    // character as the expected bytes show.
    western.AddTransaction(account, -1, "Caf\xC3\xA9 \xE2\x82\xAC");
    const QByteArray cp1252 = TOFXFileWriter::Assemble(western.Transactions(), optionsFor(TOutputFormat::Ofx));
    EXPECT_TRUE(cp1252.contains("<NAME>Caf\xE9 \x80\r\n"));

    // Any written text of any transaction decides, however late it comes.
    using TSetter = void (*)(TParsedTransaction &, const QString &);
    // Each setter puts the text into a different written field, which shows that every one of
    // these fields takes part in choosing the charset.
    const std::pair<const char *, TSetter> fields[] = {
        { "payee", [](TParsedTransaction &t, const QString &text) { t.SetPayee(text); } },
        { "mapped payee", [](TParsedTransaction &t, const QString &text) { t.SetMappedPayee(text); } },
        { "memo", [](TParsedTransaction &t, const QString &text) { t.SetMemo(text); } },
        { "bank ID", [](TParsedTransaction &t, const QString &text) { t.SetReference(text); } },
        { "check number", [](TParsedTransaction &t, const QString &text) { t.SetCheckNum(text); } },
    };
    for (const auto &[field, set] : fields) {
        TTestStatement late;
        TParsedAccount &lateAccount = late.AddAccount("Checking", "");
        // Forty plain transactions come first, so the deciding text stands well after the start of
        // the list.
        for (int i = 0; i < 40; ++i)
            late.AddTransaction(lateAccount, -1, "Shop");
        set(late.AddTransaction(lateAccount, -2, "Shop"), Text("\xE6\x9D\xB1"));
        EXPECT_TRUE(TOFXFileWriter::Assemble(late.Transactions(), optionsFor(TOutputFormat::Ofx))
                        .contains("ENCODING:UTF-8\r\nCHARSET:NONE\r\n"))
            << field;
    }
}

// Values are copied several characters at a time; a character that needs care is found
// wherever it stands, at the edges of those runs too.
TEST(OFXMarkup, EscapesAndEncodesACharacterAnywhereInAValue)
{
    // Each case pairs one UTF-16 unit with the bytes it must become in each charset. Ampersands
    // and angle brackets become entities, CR and LF become a space, and a character outside code
    // page 1252 becomes '?' there.
    struct TCase
    {
        char16_t Unit;
        QByteArray Windows1252;
        QByteArray Utf8;
    };
    const TCase cases[] = { { u'&', "&amp;", "&amp;" }, { u'<', "&lt;", "&lt;" }, { u'>', "&gt;", "&gt;" },
        { u'\n', " ", " " }, { u'\r', " ", " " }, { u'\u00e9', "\xE9", "\xC3\xA9" }, { u'\u6771', "?", "\xE6\x9D\xB1" },
        { u'a', "a", "a" } };
    for (const TCase &c : cases) {
        // Every length up to 19, with the character at every position, puts it at the start, the
        // middle and the end of the runs the markup copies at once.
        for (qsizetype length = 1; length <= 19; ++length) {
            for (qsizetype at = 0; at < length; ++at) {
                QString value(length, u'x');
                value[at] = QChar(c.Unit);
                for (const auto &[charset, expected] : { std::pair { TOFXMarkup::TCharset::Windows1252, c.Windows1252 },
                         std::pair { TOFXMarkup::TCharset::Utf8, c.Utf8 } }) {
                    // A fresh markup object for each value, so Bytes() holds just this one leaf.
                    TOFXMarkup markup(TOFXVersion::Sgml102, charset);
                    markup.Leaf("NAME", value);
                    // The leaf is the tag, the escaped value and CR LF, with no closing tag in
                    // SGML.
                    const QByteArray written
                        = "<NAME>" + QByteArray(at, 'x') + expected + QByteArray(length - 1 - at, 'x') + "\r\n";
                    EXPECT_EQ(markup.Bytes().toByteArray(), written) << int(c.Unit) << " at " << at << " of " << length;
                }
            }
        }
    }
}

TEST(OFXFileWriter, EscapesMarkupAndKeepsEachValueOnOneLine)
{
    TTestStatement statement;
    TParsedAccount &checking = statement.AddAccount("Checking", "");
    // The markup characters in the payee must come out as entities.
    TParsedTransaction &t = statement.AddTransaction(checking, -1, "AT&T <mobile>");
    // Each of the two characters of CR LF becomes one space, so the memo stays on its line with
    // two spaces in the middle.
    t.SetMemo(Text("first line\r\nsecond line"));
    const QString file = written(statement, optionsFor(TOutputFormat::Ofx));
    EXPECT_TRUE(hasLinesInOrder(file, { "<NAME>AT&amp;T &lt;mobile&gt;", "<MEMO>first line  second line" }));
}

TEST(OFXFileWriter, LongPayeeIsCutTo32WithTheRestInTheMemo)
{
    // This payee is 43 characters long. The first 32 go to NAME and the remaining 11 begin the
    // memo, joined to the given memo by a space.
    const QString longPayee = Text("AMAZON MARKETPLACE SEATTLE WA ORDER 123-456");
    const QString books = Text("Books");
    const TOFXTransactionFields::TNameAndMemo cut = TOFXTransactionFields::NameAndMemo(longPayee, books);
    EXPECT_EQ(cut.Name(), Text("AMAZON MARKETPLACE SEATTLE WA OR"));
    EXPECT_EQ(cut.Memo(), Text("DER 123-456 Books"));
    const QString shortPayee = Text("Short");
    const QString memo = Text("memo");
    // A payee within 32 characters leaves the memo as given.
    EXPECT_EQ(TOFXTransactionFields::NameAndMemo(shortPayee, memo).Memo(), memo);
    const QString digits = Text("0123456789012345678901234567890123456789");
    // With no memo given, the overflow alone becomes the memo with no space added, so 40 digits
    // leave 8.
    const TOFXTransactionFields::TNameAndMemo alone = TOFXTransactionFields::NameAndMemo(digits, QString());
    EXPECT_EQ(alone.Name().size(), 32);
    EXPECT_EQ(alone.Memo(), Text("23456789"));
}

TEST(OFXFileWriter, NumbersAndDates)
{
    // Amounts keep at least two decimals, and more only where the value has them. So 1.005 stays
    // as it is, while 0.1 + 0.2 loses its binary noise.
    EXPECT_EQ(TOFXTransactionFields::AmountText(-850), "-850.00");
    EXPECT_EQ(TOFXTransactionFields::AmountText(1.005), "1.005");
    EXPECT_EQ(TOFXTransactionFields::AmountText(0.1 + 0.2), "0.30");
    EXPECT_EQ(TOFXTransactionFields::AmountText(-0.0), "0.00");
    EXPECT_EQ(TOFXTransactionFields::AmountText(0.5), "0.50");
    EXPECT_EQ(TOFXTransactionFields::AmountText(-0.004), "-0.004");
    // A value too small to show in the decimals kept is written as zero, without a sign.
    EXPECT_EQ(TOFXTransactionFields::AmountText(-0.00004), "0.00");
    EXPECT_EQ(TOFXTransactionFields::AmountText(123456789012.34), "123456789012.34");
    EXPECT_EQ(TOFXTransactionFields::AmountText(1e15), "1000000000000000.00");
    // With these arguments, a whole number gets no decimals and any other number only the decimals
    // it needs.
    EXPECT_EQ(TOFXTransactionFields::NumberText(10, 0, 6), "10");
    EXPECT_EQ(TOFXTransactionFields::NumberText(12.125, 0, 6), "12.125");
    // A time of day just before midnight is dropped, not rounded into the next day.
    EXPECT_EQ(TOFXTransactionFields::DateText(day(2024, 2, 29) + 0.999), "20240229");
    // Years below 1000 are padded to four digits.
    EXPECT_EQ(TOFXTransactionFields::DateText(day(987, 1, 5)), "09870105");
}

struct TTypeCase
{
    // The type the statement states, which may be empty or in lower case.
    const char *Stated;
    double Amount;
    const char *Written;
};

class OFXTransactionType : public ::testing::TestWithParam<TTypeCase>
{
};

// A specific stated type such as POS, INT, CHECK or XFER is kept, upper-cased. A stated DEBIT or
// CREDIT, an unknown word, or FEE on a positive amount gives DEBIT or CREDIT from the sign.
TEST_P(OFXTransactionType, AgreesWithTheSign)
{
    EXPECT_EQ(TOFXTransactionFields::TransactionType(Text(GetParam().Stated), GetParam().Amount), GetParam().Written);
}

INSTANTIATE_TEST_SUITE_P(Cases, OFXTransactionType,
    ::testing::Values(TTypeCase { "", -5, "DEBIT" }, TTypeCase { "", 5, "CREDIT" }, TTypeCase { "POS", -5, "POS" },
        TTypeCase { "pos", 5, "POS" }, TTypeCase { "CREDIT", -5, "DEBIT" }, TTypeCase { "DEBIT", 5, "CREDIT" },
        TTypeCase { "INT", 0.3, "INT" }, TTypeCase { "FEE", 3, "CREDIT" }, TTypeCase { "CHECK", -40, "CHECK" },
        TTypeCase { "Withdrawal", -5, "DEBIT" }, TTypeCase { "XFER", 7, "XFER" }));

TEST(OFXFileWriter, CardChargesAreNegativeDebits)
{
    TTestStatement statement;
    TParsedAccount &card = statement.AddAccount("Visa", "Credit Card");
    card.SetAccountType(TParsedAccount::atCreditCard);
    card.SetAccountNumber(Text("4111"));
    TParsedTransaction &charge = statement.AddTransaction(card, -30, "Grocer");
    // A charge stated as CREDIT must still come out as DEBIT, because its amount is negative.
    charge.SetTransType(Text("CREDIT")); // a statement's type that contradicts the sign
    statement.AddTransaction(card, 100, "Payment, thank you");

    // A card account gets the card message set and a CCACCTFROM with the account number, but its
    // transaction list keeps the BANKTRANLIST name.
    const QString file = written(statement, optionsFor(TOutputFormat::Ofx));
    EXPECT_TRUE(hasLinesInOrder(file,
        { "<CREDITCARDMSGSRSV1>", "<CCSTMTTRNRS>", "<CCSTMTRS>", "<CCACCTFROM>", "<ACCTID>4111", "</CCACCTFROM>",
            "<BANKTRANLIST>", "<TRNTYPE>DEBIT", "<TRNAMT>-30.00", "<TRNTYPE>CREDIT", "<TRNAMT>100.00",
            "</BANKTRANLIST>", "</CCSTMTRS>", "</CCSTMTTRNRS>", "</CREDITCARDMSGSRSV1>" }));
    // CCACCTFROM does not contain this text, so the check only rules out a bank account block.
    EXPECT_FALSE(file.contains(QStringLiteral("BANKACCTFROM")));
}

TEST(OFXFileWriter, MessageSetsInOfxOrderWithTheSecuritiesUsed)
{
    TTestStatement statement;
    // Accounts are added with the investment account first and the bank account last, so the bank,
    // card and investment order below has to come from the writer.
    TParsedAccount &brokerage = statement.AddAccount("Brokerage", "Investment");
    brokerage.SetAccountType(TParsedAccount::atInvestment);
    TParsedAccount &card = statement.AddAccount("Visa", "Credit Card");
    card.SetAccountType(TParsedAccount::atCreditCard);
    TParsedAccount &checking = statement.AddAccount("Checking", "Bank");
    checking.SetAccountType(TParsedAccount::atBank);

    // The buy's total is minus 10 × 12.5 plus the 4.95 commission, which is -129.95.
    TParsedTransaction &buy = statement.AddTransaction(brokerage, -129.95, "Broker");
    buy.SetInvestmentAction(Text("BUYSTOCK"));
    buy.SetSecurityID(Text("000000001"));
    buy.SetSecurityType(Text("CUSIP"));
    buy.SetSecurityName(Text("ACME Corp"));
    buy.SetTicker(Text("ACME"));
    buy.SetQuantity(10);
    buy.SetPrice(12.5);
    buy.SetCommission(4.95);
    TParsedTransaction &dividend = statement.AddTransaction(brokerage, 3.2, "Dividend");
    dividend.SetInvestmentAction(Text("INCOME"));
    dividend.SetSecurityID(Text("000000001"));
    dividend.SetSecurityType(Text("CUSIP"));
    dividend.SetSecurityName(Text("ACME Corp"));
    // A transaction with no investment action is written as a bank transaction inside the
    // investment list, funded from cash.
    statement.AddTransaction(brokerage, 500, "Deposit");
    statement.AddTransaction(card, -5, "Coffee");
    statement.AddTransaction(checking, -7, "Bakery");

    const QString file = written(statement, optionsFor(TOutputFormat::Ofx));
    // Units, prices and commissions get only the decimals they need, while totals get at least
    // two. The security list follows the investment message set and closes the file.
    EXPECT_TRUE(hasLinesInOrder(file,
        { "</SIGNONMSGSRSV1>", "<BANKMSGSRSV1>", "<NAME>Bakery", "</BANKMSGSRSV1>", "<CREDITCARDMSGSRSV1>",
            "<NAME>Coffee", "</CREDITCARDMSGSRSV1>", "<INVSTMTMSGSRSV1>", "<INVSTMTTRNRS>", "<INVSTMTRS>",
            "<DTASOF>20180305", "<INVACCTFROM>", "<ACCTID>Brokerage", "</INVACCTFROM>", "<INVTRANLIST>", "<BUYSTOCK>",
            "<INVBUY>", "<INVTRAN>", "<DTTRADE>20180305", "</INVTRAN>", "<SECID>", "<UNIQUEID>000000001",
            "<UNIQUEIDTYPE>CUSIP", "</SECID>", "<UNITS>10", "<UNITPRICE>12.5", "<COMMISSION>4.95", "<TOTAL>-129.95",
            "</INVBUY>", "<BUYTYPE>BUY", "</BUYSTOCK>", "<INCOME>", "<INCOMETYPE>DIV", "<TOTAL>3.20", "</INCOME>",
            "<INVBANKTRAN>", "<STMTTRN>", "<TRNAMT>500.00", "</STMTTRN>", "<SUBACCTFUND>CASH", "</INVBANKTRAN>",
            "</INVTRANLIST>", "</INVSTMTRS>", "</INVSTMTMSGSRSV1>", "<SECLISTMSGSRSV1>", "<SECLIST>", "<STOCKINFO>",
            "<SECINFO>", "<UNIQUEID>000000001", "<SECNAME>ACME Corp", "<TICKER>ACME", "</SECINFO>", "</STOCKINFO>",
            "</SECLIST>", "</SECLISTMSGSRSV1>", "</OFX>" }));
    // Listed once although two transactions use it.
    EXPECT_EQ(countOf(file, "<SECINFO>"), 1);
}

TEST(OFXFileWriter, FitIdsAreTheBanksWhenUniqueAndStableOtherwise)
{
    TTestStatement statement;
    TParsedAccount &checking = statement.AddAccount("Checking", "");
    checking.SetAccountNumber(Text("99"));
    // A reference used once becomes the FITID, and the reference used twice below does not.
    statement.AddTransaction(checking, -1, "Unique").SetReference(Text("U1"));
    statement.AddTransaction(checking, -2, "Repeated A").SetReference(Text("R"));
    statement.AddTransaction(checking, -3, "Repeated B").SetReference(Text("R"));
    // Two identical purchases on one day, without IDs: they stay two.
    statement.AddTransaction(checking, -4.5, "Coffee");
    statement.AddTransaction(checking, -4.5, "Coffee");

    const QString file = written(statement, optionsFor(TOutputFormat::Ofx));
    QStringList ids;
    // Captures each FITID value up to the CR that ends its line.
    const QRegularExpression fitId(QStringLiteral("<FITID>([^\r]*)\r"));
    for (auto match = fitId.globalMatch(file); match.hasNext();)
        ids << match.next().captured(1);
    // One ID per transaction, five in all.
    ASSERT_EQ(ids.size(), 5);
    EXPECT_EQ(ids[0], Text("U1"));
    for (const QString &generated : ids.mid(1))
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{20}-[0-9]+$")).match(generated).hasMatch())
            << generated.toStdString();
    // Rows that share a reference, and identical rows with no reference, still get distinct IDs.
    EXPECT_NE(ids[1], ids[2]);
    EXPECT_NE(ids[3], ids[4]);
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 5);

    // Converting again, even with the rows in another order, gives the same IDs.
    std::vector<TParsedTransaction *> reversed(statement.Transactions().rbegin(), statement.Transactions().rend());
    // The same transactions in reverse order, each of whose IDs must appear again.
    const QString again = QString::fromUtf8(TOFXFileWriter::Assemble(reversed, optionsFor(TOutputFormat::Ofx)));
    for (const QString &id : ids)
        EXPECT_TRUE(again.contains(QStringLiteral("<FITID>") + id + u'\r')) << id.toStdString();
}

// The IDs of the transactions a save writes, in the order written.
QStringList fitIdsOf(const std::vector<TParsedTransaction *> &transactions)
{
    // The same FITID extraction as above, for any selection of transactions.
    const QString file = QString::fromUtf8(TOFXFileWriter::Assemble(transactions, optionsFor(TOutputFormat::Ofx)));
    QStringList ids;
    const QRegularExpression fitId(QStringLiteral("<FITID>([^\r]*)\r"));
    for (auto match = fitId.globalMatch(file); match.hasNext();)
        ids << match.next().captured(1);
    return ids;
}

// Identical purchases are numbered in the statement's order whichever of them are saved: the
// second of three keeps the ID it has in the whole statement when saved alone or sorted.
TEST(OFXFileWriter, GeneratedIdsDoNotDependOnWhatIsSavedOrItsOrder)
{
    TTestStatement statement;
    TParsedAccount &checking = statement.AddAccount("Checking", "");
    checking.SetAccountNumber(Text("42"));
    for (int i = 0; i < 3; ++i)
        statement.AddTransaction(checking, -4.5, "Coffee");
    statement.AddTransaction(checking, 10, "Refund");
    const std::vector<TParsedTransaction *> &all = statement.Transactions();
    // The IDs of the whole statement are the reference, and any subset must get the same ones.
    const QStringList whole = fitIdsOf(all);
    ASSERT_EQ(whole.size(), 4);
    EXPECT_EQ(QSet<QString>(whole.begin(), whole.end()).size(), 4);

    // Saved alone, the second of the three identical purchases keeps the ID it has as the second
    // in the statement.
    EXPECT_EQ(fitIdsOf({ all[1] }), QStringList { whole[1] });
    // In a reversed subset, the IDs stay with their transactions and come out in the order passed.
    EXPECT_EQ(fitIdsOf({ all[3], all[2], all[1] }), (QStringList { whole[3], whole[2], whole[1] }));
}

// A statement large enough that its IDs are made on a thread of their own, which also works out
// the statement's order when the rows are saved in another.
TEST(OFXFileWriter, GeneratedIdsOfALargeStatementDoNotDependOnWhatIsSavedOrItsOrder)
{
    TTestStatement statement;
    TParsedAccount &checking = statement.AddAccount("Checking", "");
    checking.SetAccountNumber(Text("42"));
    // Ten thousand rows over 1000 day numbers give ten identical purchases on each day.
    constexpr int Count = 10000;
    for (int i = 0; i < Count; ++i)
        statement.AddTransaction(checking, -4.5, "Coffee").SetDate(46000 + i % 1000);
    const std::vector<TParsedTransaction *> &all = statement.Transactions();
    const QStringList whole = fitIdsOf(all);
    ASSERT_EQ(whole.size(), Count);
    EXPECT_EQ(QSet<QString>(whole.begin(), whole.end()).size(), Count);

    std::vector<TParsedTransaction *> everySecondLastFirst;
    QStringList expected;
    // Counting down by 2 from the last row takes every odd index, 5000 rows in reverse order.
    for (int i = Count - 1; i >= 0; i -= 2) {
        everySecondLastFirst.push_back(all[std::size_t(i)]);
        expected << whole[i];
    }
    EXPECT_EQ(fitIdsOf(everySecondLastFirst), expected);
}

TEST(OFXFileWriter, LedgerBalanceKeptGivenOrLeftOut)
{
    TTestStatement statement;
    TParsedAccount &stated = statement.AddAccount("Stated", "");
    stated.SetAccountNumber(Text("1"));
    // A stated ledger balance comes with its own date, which is written as its DTASOF.
    stated.SetLedgerBalance(TParsedAccount::TBalance { 1234.56, day(2018, 3, 6) });
    // An available balance with day 0 gets its DTASOF from the writer, the same date the given
    // balance shows below.
    stated.SetAvailableBalance(TParsedAccount::TBalance { 1000, 0 });
    TParsedAccount &given = statement.AddAccount("Given", "");
    given.SetAccountNumber(Text("2"));
    TParsedAccount &unknown = statement.AddAccount("Unknown", "");
    unknown.SetAccountNumber(Text("3"));
    statement.AddTransaction(stated, -1, "A");
    statement.AddTransaction(given, -1, "B");
    statement.AddTransaction(unknown, -1, "C");

    TOFXOutputOptions options = optionsFor(TOutputFormat::Ofx);
    // ClosingBalances gives a balance to an account that has none of its own, keyed by the account
    // object's address.
    options.ClosingBalances.insert(&given, -20.5);
    TOFXWriteNotes notes;
    const QString file = written(statement, options, &notes);
    EXPECT_TRUE(hasLinesInOrder(file,
        { "<ACCTID>1", "</BANKTRANLIST>", "<LEDGERBAL>", "<BALAMT>1234.56", "<DTASOF>20180306", "</LEDGERBAL>",
            "<AVAILBAL>", "<BALAMT>1000.00", "<DTASOF>20180305", "</AVAILBAL>", "</STMTRS>", "<ACCTID>2",
            "</BANKTRANLIST>", "<LEDGERBAL>", "<BALAMT>-20.50", "<DTASOF>20180305", "</LEDGERBAL>", "</STMTRS>",
            "<ACCTID>3", "</BANKTRANLIST>", "</STMTRS>" }));
    EXPECT_EQ(countOf(file, "<LEDGERBAL>"), 2);
    // Only the account with neither a stated nor a given balance is noted, by its account number.
    EXPECT_EQ(notes.AccountsWithoutBalance, QStringList { Text("3") });
}

TEST(OFXFileWriter, WebConnectFilesCarryTheInstitutionBlock)
{
    TTestStatement statement;
    TParsedAccount &checking = statement.AddAccount("Checking", "");
    statement.AddTransaction(checking, -1, "A");

    TOFXOutputOptions qfx = optionsFor(TOutputFormat::Qfx, TOFXVersion::Xml220);
    // The fields are, in order, the account ID, INTU.BID, ORG and FID, as the written lines and
    // the Problem test show.
    qfx.Institution = { Text("1"), Text("12345"), Text("Big Bank"), Text("5678") };
    TOFXWriteNotes notes;
    const QString file = written(statement, qfx, &notes);
    // QFX is always 1.0.2 SGML.
    EXPECT_TRUE(file.startsWith(QStringLiteral("OFXHEADER:100")));
    // Inside SONRS, the FI block comes after LANGUAGE and before INTU.BID.
    EXPECT_TRUE(hasLinesInOrder(file,
        { "<SONRS>", "<LANGUAGE>ENG", "<FI>", "<ORG>Big Bank", "<FID>5678", "</FI>", "<INTU.BID>12345", "</SONRS>" }));
    EXPECT_TRUE(notes.MissingInstitutionFields.isEmpty());

    TOFXOutputOptions qbo = optionsFor(TOutputFormat::Qbo);
    // Only INTU.BID is set, so it is written while the FI block is left out and ORG and FID are
    // noted as missing.
    qbo.Institution.IntuBid = Text("3000");
    // The same notes object is reused, and the empty list after the plain OFX write below shows
    // that each write replaces MissingInstitutionFields.
    const QString partial = written(statement, qbo, &notes);
    EXPECT_TRUE(hasLinesInOrder(partial, { "<LANGUAGE>ENG", "<INTU.BID>3000", "</SONRS>" }));
    EXPECT_FALSE(partial.contains(QStringLiteral("<FI>")));
    EXPECT_EQ(notes.MissingInstitutionFields, (QStringList { Text("ORG"), Text("FID") }));

    // A plain OFX file has no use for them.
    written(statement, optionsFor(TOutputFormat::Ofx), &notes);
    EXPECT_TRUE(notes.MissingInstitutionFields.isEmpty());
}

struct TInstitutionCase
{
    const char *AccountId;
    const char *Bid;
    // The problem expected for this pair of account ID and INTU.BID.
    TOFXInstitution::TProblem Problem;
};

class OFXInstitution : public ::testing::TestWithParam<TInstitutionCase>
{
};

TEST_P(OFXInstitution, RefusesWhatCannotBeWritten)
{
    // Only the account ID and INTU.BID vary, while ORG and FID stay valid.
    const TOFXInstitution institution { Text(GetParam().AccountId), Text(GetParam().Bid), Text("Org"), Text("1") };
    EXPECT_EQ(institution.Problem(), GetParam().Problem);
}

using P = TOFXInstitution::TProblem;
// An empty BID is accepted, whitespace alone is not an account ID, and a letter or minus sign
// makes the BID not a number.
INSTANTIATE_TEST_SUITE_P(Cases, OFXInstitution,
    ::testing::Values(TInstitutionCase { "123", "3000", P::None }, TInstitutionCase { "123", "", P::None },
        TInstitutionCase { "", "3000", P::EmptyAccountId }, TInstitutionCase { "  ", "3000", P::EmptyAccountId },
        TInstitutionCase { "123", "30a0", P::BidNotNumber }, TInstitutionCase { "123", "-3000", P::BidNotNumber }));

struct TFormatCase
{
    const char *FileName;
    // Empty when the name gives no known format.
    std::optional<TOutputFormat> Format;
};

class OutputFormatByName : public ::testing::TestWithParam<TFormatCase>
{
};

TEST_P(OutputFormatByName, FollowsTheExtension)
{
    // The last extension alone decides, in any letter case, so a dot in a directory name or a
    // backup suffix does not count.
    EXPECT_EQ(TOutputFormats::ForFileName(Text(GetParam().FileName)), GetParam().Format);
}

// A bare name equal to an extension has no extension, so it gives no format.
INSTANTIATE_TEST_SUITE_P(Cases, OutputFormatByName,
    ::testing::Values(TFormatCase { "out.qif", TOutputFormat::Qif }, TFormatCase { "OUT.OFX", TOutputFormat::Ofx },
        TFormatCase { "a.b/out.Qfx", TOutputFormat::Qfx }, TFormatCase { "out.qbo", TOutputFormat::Qbo },
        TFormatCase { "out.txt", std::nullopt }, TFormatCase { "qbo", std::nullopt },
        TFormatCase { "out.qbo.bak", std::nullopt }));

} // namespace
