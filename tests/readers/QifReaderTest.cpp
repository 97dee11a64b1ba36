/*
 * Behaviour tests of the QIF reader through the QifReader fixture. They cover record fields and
 * amounts, split parts, account and list headers, investment records and the security list, date
 * formats and the rescan, the load callback and stopping, a failing receiver, and dispatch by file
 * name. Most cases read text or a fixture with Read and inspect Received, Only() and
 * NewAccounts(). ParseStrings is called directly where the callbacks themselves are under test.
 */
#include "QifReadingTest.h"
#include "helpers/Clock.h"
#include "helpers/DayNumber.h"
#include "helpers/TDateHelper.h"
#include "model/SecurityRegistry.h"
#include "readers/ParseStatementLines.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

class QifReader : public QifReadingTest
{
};

TEST_F(QifReader, TextWithoutHeaderIsOneAccountWithoutNameOrType)
{
    // The return value counts records, and rows are numbered from 1 in reading order. T-5.00
    // becomes a positive AmountOut of 5 and T7 an AmountIn of 7. Without a type header the single
    // account has no name, no raw type and type 0.
    EXPECT_EQ(Read(u"D01/02/2024\nT-5.00\nPShop\n^\nD01/03/2024\nT7\n^\n"_s), 2);
    ASSERT_EQ(Received.size(), 2u);
    const std::vector<TParsedAccount *> accounts = NewAccounts();
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(accounts[0]->AccountName(), QString());
    EXPECT_EQ(accounts[0]->AccountRawType(), QString());
    EXPECT_EQ(accounts[0]->AccountType(), 0);
    EXPECT_EQ(Received[0]->Account(), accounts[0]);
    EXPECT_EQ(Received[0]->Row(), 1);
    EXPECT_EQ(Received[1]->Row(), 2);
    EXPECT_EQ(Received[0]->Date(), DayAt13(QDate(2024, 1, 2)));
    EXPECT_EQ(Received[0]->AmountOut(), 5.0);
    EXPECT_EQ(Received[0]->Payee(), u"Shop"_s);
    EXPECT_EQ(Received[0]->MappedPayee(), u"Shop"_s);
    EXPECT_EQ(Received[1]->AmountIn(), 7.0);
}

TEST_F(QifReader, RecordFields)
{
    // The parentheses in T(12.50) make it negative, so it lands in AmountOut. U99 is ignored
    // because T already set a non-zero amount. The two A lines are joined with no separator, KC
    // gives the check kind text, and RawDate keeps the date as written.
    Read(u"!Type:Bank\nD01/02/2024\nT(12.50)\nU99\nN1001\nPPayee\nMRef: 123\nA12 Main St\nASpringfield\n"
         "LFood:Groceries\nCX\nFR\nKC\n^\n"_s);
    const TParsedTransaction &t = Only();
    EXPECT_EQ(t.AmountOut(), 12.5);
    EXPECT_EQ(t.AmountIn(), 0.0);
    EXPECT_EQ(t.CheckNum(), u"1001"_s);
    EXPECT_EQ(t.InvestmentAction(), QString());
    EXPECT_EQ(t.Memo(), u"Ref: 123"_s);
    EXPECT_EQ(t.Address(), u"12 Main StSpringfield"_s);
    EXPECT_EQ(t.RawCategory(), u"Food:Groceries"_s);
    EXPECT_EQ(t.Cleared(), u"X"_s);
    EXPECT_EQ(t.Reimbursed(), u"R"_s);
    EXPECT_EQ(t.TransType(), u"Check transaction"_s);
    EXPECT_EQ(t.RawDate(), u"01/02/2024"_s);
}

TEST_F(QifReader, SecondAmountLineOnlyFillsAZeroAmount)
{
    // Whichever of T, U or $ comes first sets the amount, and a later line replaces it only while
    // it is still zero; unreadable text counts as zero. For example, "T0" then "U-4" gives -4,
    // while "T5" then "$7" keeps 5.
    const struct
    {
        QString Lines;
        double Amount;
    } cases[] = {
        { u"T-3\nU-4"_s, -3 },
        { u"U-4\nT-3"_s, -3 },
        { u"T0\nU-4"_s, -4 },
        { u"Tabc\nU4"_s, 4 },
        { u"T5\n$7"_s, 5 },
        { u"T0\n$7"_s, 7 },
    };
    for (const auto &c : cases) {
        Read(u"D1/2/2024\n"_s + c.Lines + u"\n^"_s);
        EXPECT_EQ(Only().Amount(), c.Amount) << c.Lines.toStdString();
    }
}

// Each K letter maps to a fixed kind text; an unknown letter such as X leaves TransType empty.
TEST_F(QifReader, TransactionKinds)
{
    const struct
    {
        QString Tag;
        QString Kind;
    } cases[] = {
        { u"KC"_s, u"Check transaction"_s },
        { u"KD"_s, u"Deposit transaction"_s },
        { u"KP"_s, u"Payment transaction"_s },
        { u"KI"_s, u"Investment transaction"_s },
        { u"KE"_s, u"Electronic payee transaction"_s },
        { u"KX"_s, QString() },
    };
    for (const auto &c : cases) {
        Read(u"T1\n"_s + c.Tag + u"\n^"_s);
        EXPECT_EQ(Only().TransType(), c.Kind) << c.Tag.toStdString();
    }
}

TEST_F(QifReader, CaretAndDateOnOneLineCloseOneRecordAndStartTheNext)
{
    // In the fixture a "^" and the next date share one line: the caret closes one record and the
    // date opens the next, so three records come out.
    EXPECT_EQ(Read(QifFixtureLines("caret-and-date-on-one-line.qif")), 3);
    ASSERT_EQ(Received.size(), 3u);
    EXPECT_EQ(Received[0]->Payee(), u"First"_s);
    EXPECT_EQ(Received[1]->RawDate(), u"01/02/2018"_s);
    EXPECT_EQ(Received[1]->Payee(), u"Second"_s);
    // The last line is read although the file does not end with "^".
    EXPECT_EQ(Received[2]->RawDate(), u"01/03/2018"_s);
    EXPECT_EQ(Received[2]->Amount(), -3.0);
}

TEST_F(QifReader, RecordWithoutFinalCaretIsDeliveredWithItsSplits)
{
    EXPECT_EQ(Read(QifFixtureLines("missing-final-caret-with-splits.qif")), 1);
    const TParsedTransaction &t = Only();
    // A parent with splits keeps SplitAmount at 0; the split amounts are read per part.
    EXPECT_TRUE(t.SplitParent());
    ASSERT_EQ(t.Split().size(), 2u);
    EXPECT_EQ(t.GetSplitAmounts(0), -60.0);
    EXPECT_EQ(t.GetSplitCategory(1), u"Household"_s);
    EXPECT_EQ(t.SplitAmount(), 0.0);
}

TEST_F(QifReader, SplitGroupsInEitherOrderFillOnePartEach)
{
    // SFood, EBread and $-60 fill the first part. EMilk arrives when the first part already has a
    // memo, so it opens the second part, which SDrinks and $-40 then complete. Each part copies
    // the parent's payee, dates and account.
    Read(u"D1/2/2024\nPShop\nT-100\nSFood\nEBread\n$-60\nEMilk\nSDrinks\n$-40\n^"_s);
    const TParsedTransaction &t = Only();
    ASSERT_EQ(t.Split().size(), 2u);
    const TParsedTransaction &first = *t.Split()[0];
    const TParsedTransaction &second = *t.Split()[1];
    EXPECT_EQ(first.RawCategory(), u"Food"_s);
    EXPECT_EQ(first.Memo(), u"Bread"_s);
    EXPECT_EQ(first.SplitAmount(), -60.0);
    EXPECT_EQ(second.RawCategory(), u"Drinks"_s);
    EXPECT_EQ(second.Memo(), u"Milk"_s);
    EXPECT_EQ(second.SplitAmount(), -40.0);
    for (const TParsedTransaction *part : t.Split()) {
        EXPECT_TRUE(part->SplitPart());
        EXPECT_EQ(part->Payee(), u"Shop"_s);
        EXPECT_EQ(part->RawDate(), u"1/2/2024"_s);
        EXPECT_EQ(part->Date(), t.Date());
        EXPECT_EQ(part->Account(), t.Account());
    }
    // Parts are kept by the account, after their parent; only the parent is handed over.
    EXPECT_EQ(t.Account()->Transactions().size(), 3u);
    EXPECT_EQ(t.Amount(), -100.0);
}

TEST_F(QifReader, SplitsWithoutAmountsAreDropped)
{
    // Parts whose amount is 0 or unreadable are dropped, so the record ends up with no splits and
    // is not a split parent.
    Read(u"T-10\nSFood\n$0\nSDrinks\n$abc\n^"_s);
    const TParsedTransaction &t = Only();
    EXPECT_FALSE(t.SplitParent());
    EXPECT_TRUE(t.Split().empty());
    EXPECT_EQ(t.Amount(), -10.0);
}

TEST_F(QifReader, SplitCategoryAloneMakesARecord)
{
    // An S line alone still makes a record count; with no amount its part is dropped and the
    // record is not a split parent.
    EXPECT_EQ(Read(u"SFood\n^"_s), 1);
    EXPECT_FALSE(Only().SplitParent());
}

TEST_F(QifReader, NLinesAreInvestmentActionsOnlyInInvestmentAccounts)
{
    Read(u"!Type:Invst\nD1/2/2024\nNBuy\nYAcme\nI10.5\nQ4\nO1.25\nT-43.25\n^"_s);
    const TParsedTransaction &bought = Only();
    EXPECT_EQ(bought.InvestmentAction(), u"Buy"_s);
    EXPECT_EQ(bought.CheckNum(), QString());
    EXPECT_EQ(bought.SecurityName(), u"Acme"_s);
    EXPECT_EQ(bought.RawPrice(), 10.5);
    EXPECT_EQ(bought.Quantity(), 4.0);
    EXPECT_EQ(bought.Commission(), 1.25);

    Read(u"!Type:Bank\nNBuy\nT1\n^"_s);
    EXPECT_EQ(Only().CheckNum(), u"Buy"_s);
    EXPECT_EQ(Only().InvestmentAction(), QString());
}

// The type after the colon is matched in any letter case and with a leading space trimmed; the raw
// type keeps the text as written. An unknown type such as Payee still yields records, with type 0.
// With no account block the account is named after the raw type.
TEST_F(QifReader, TypeHeadersSetTheAccountType)
{
    const struct
    {
        QString Header;
        QString RawType;
        int Type;
    } cases[] = {
        { u"!Type:Bank"_s, u"Bank"_s, 1 },
        { u"!TYPE:BANK"_s, u"BANK"_s, 1 },
        { u"!type: bank"_s, u"bank"_s, 1 },
        { u"!Type:CCard"_s, u"CCard"_s, 2 },
        { u"!Type:Cash"_s, u"Cash"_s, 3 },
        { u"!Type:Invst"_s, u"Invst"_s, 4 },
        { u"!Type:Oth A"_s, u"Oth A"_s, 5 },
        { u"!Type:Oth L"_s, u"Oth L"_s, 6 },
        { u"!Type:Payee"_s, u"Payee"_s, 0 },
    };
    for (const auto &c : cases) {
        Read(c.Header + u"\nT1\n^"_s);
        const TParsedAccount *account = Only().Account();
        EXPECT_EQ(account->AccountType(), c.Type) << c.Header.toStdString();
        EXPECT_EQ(account->AccountRawType(), c.RawType);
        EXPECT_EQ(account->AccountName(), c.RawType);
    }
}

TEST_F(QifReader, AccountBlockNamesTheAccountAndKeepsItsType)
{
    Read(QifFixtureLines("account-block-then-type-header.qif"));
    ASSERT_EQ(Received.size(), 3u);
    const std::vector<TParsedAccount *> accounts = NewAccounts();
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0]->AccountName(), u"Savings"_s);
    EXPECT_EQ(accounts[0]->AccountRawType(), u"Bank"_s);
    EXPECT_EQ(accounts[0]->AccountType(), 1);
    EXPECT_EQ(accounts[1]->AccountName(), u"Visa"_s);
    EXPECT_EQ(accounts[1]->AccountType(), 2);
    EXPECT_EQ(Received[0]->Account(), accounts[0]);
    EXPECT_EQ(Received[2]->Account(), accounts[1]);
    // A second type header without an account block adds to the same account.
    EXPECT_EQ(Received[1]->Account(), accounts[0]);
}

TEST_F(QifReader, AccountListKeepsOnlyTheEntryBeforeTransactions)
{
    // From the autoswitched account list, only the entry right before the transactions becomes an
    // account.
    Read(QifFixtureLines("account-list-autoswitch.qif"));
    const std::vector<TParsedAccount *> accounts = NewAccounts();
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(accounts[0]->AccountName(), u"Checking"_s);
    EXPECT_EQ(accounts[0]->AccountType(), 1);
    ASSERT_EQ(Received.size(), 1u);
    EXPECT_EQ(Received[0]->Account(), accounts[0]);
}

TEST_F(QifReader, ListsOfOtherKindsAddNoRecords)
{
    // Category and class lists are read past but add no records and no accounts. Row numbering
    // goes on at 2 after them, and the second Bank header adds to the same account.
    EXPECT_EQ(Read(u"!Type:Bank\nT1\n^\n!Type:Cat\nNFood\nE\n^\nNSalary\nI\n^\n!Type:Class\nNHome\n^\n"
                   "!Type:Bank\nT2\n^"_s),
        2);
    ASSERT_EQ(Received.size(), 2u);
    EXPECT_EQ(Received[1]->Amount(), 2.0);
    EXPECT_EQ(Received[1]->Row(), 2);
    EXPECT_EQ(NewAccounts().size(), 1u);
}

TEST_F(QifReader, MemorizedRecordsAreCountedButNotHandedOver)
{
    // The memorized record counts in the returned total and takes row 1, but it is not handed
    // over, so the bank record carries row 2.
    EXPECT_EQ(Read(u"!Type:Memorized\nKC\nPRent\nT-500\n^\n!Type:Bank\nPShop\nT-5\n^"_s), 2);
    ASSERT_EQ(Received.size(), 1u);
    EXPECT_EQ(Received[0]->Payee(), u"Shop"_s);
    EXPECT_EQ(Received[0]->Row(), 2);
}

TEST_F(QifReader, IgnoredLinesMakeNoRecord)
{
    // Each text must return 0 and create no account; field letters are case-sensitive, so
    // lower-case ones are ignored.
    const QString texts[] = {
        u"XUnknown\n^"_s, // an unknown tag
        u"d01/02/2018\nt5\npShop\n^"_s, // lower-case field letters
        u"!Unknown:Header\n^"_s, // an unknown header
        u"\n\n^\n^"_s, // blank lines and lone carets
    };
    for (const QString &text : texts) {
        EXPECT_EQ(Read(text), 0) << text.toStdString();
        EXPECT_TRUE(Received.empty());
        EXPECT_TRUE(NewAccounts().empty());
    }
}

TEST_F(QifReader, BlankLineBeforeClearedLineEndsARecord)
{
    // The blank line before the C line closes the first record, so the cleared mark goes to the
    // second record.
    EXPECT_EQ(Read(u"T1\nPOne\n\nCX\nT2\n^"_s), 2);
    ASSERT_EQ(Received.size(), 2u);
    EXPECT_EQ(Received[0]->Cleared(), QString());
    EXPECT_EQ(Received[1]->Cleared(), u"X"_s);
    // Any other blank line changes nothing.
    EXPECT_EQ(Read(u"T1\n\nPOne\n\n^"_s), 1);
}

TEST_F(QifReader, SecurityListRegistersSecuritiesByName)
{
    // Only entries with an S ticker line are registered, and the test looks them up by the
    // upper-cased name. Beta has no T line and takes the type text of the entry before it. The
    // Invst record at the end has no closing "^" and still picks up Beta's ID, ticker and type.
    Read(u"!Type:Security\nNQifTest No Symbol\n^\nNQifTest Alpha Fund\nSQTAF\nTMutual Fund\n^\n"
         "NQifTest Beta Corp\nSQTBC\n^\n!Type:Invst\nNBuy\nYQifTest Beta Corp\nT-10"_s);
    TSecurityRegistry *registry = SecurityRegistry();
    ASSERT_NE(registry, nullptr);
    const TSecurity *alpha = registry->Find(u"QIFTEST ALPHA FUND"_s);
    const TSecurity *beta = registry->Find(u"QIFTEST BETA CORP"_s);
    ASSERT_NE(alpha, nullptr);
    ASSERT_NE(beta, nullptr);
    EXPECT_EQ(alpha->Ticker, u"QTAF"_s);
    EXPECT_EQ(alpha->TypeID, u"Mutual Fund"_s);
    // The type text carries over to an entry without one.
    EXPECT_EQ(beta->TypeID, u"Mutual Fund"_s);
    EXPECT_EQ(registry->Find(u"QIFTEST NO SYMBOL"_s), nullptr);
    // The record left open at the end of the text takes the security's details.
    const TParsedTransaction &t = Only();
    EXPECT_EQ(t.SecurityID(), beta->ID);
    EXPECT_EQ(t.Ticker(), u"QTBC"_s);
    EXPECT_EQ(t.SecurityType(), u"Mutual Fund"_s);
}

TEST_F(QifReader, DatesWithSpacesAndUnreadableDates)
{
    Read(u"D1/ 1'00\nT1\n^\nDsoon\nT2\n^\nD29/02/2023\nT3\n^"_s);
    ASSERT_EQ(Received.size(), 3u);
    // The inner space and the apostrophe before a two-digit year are tolerated: "1/ 1'00" reads as
    // the first of January 2000.
    EXPECT_EQ(Received[0]->Date(), DayAt13(QDate(2000, 1, 1)));
    EXPECT_EQ(Received[0]->RawDate(), u"1/ 1'00"_s);
    // An unreadable date keeps its raw text and still gets a day number rather than NoDate.
    EXPECT_EQ(Received[1]->Date(), DayNumberFromDate(QDate(2026, 6, 15)));
    EXPECT_EQ(Received[1]->RawDate(), u"soon"_s);
    // Recognised, but 29 February of a common year has no day.
    EXPECT_EQ(Received[2]->Date(), NoDate);
}

TEST_F(QifReader, GivenDateFormatIsTriedFirst)
{
    // The second argument gives a date order that is tried first, so 01/02 reads day first.
    Read(u"D01/02/2018\nT1\n^"_s, u"d/m/y"_s);
    EXPECT_EQ(Only().Date(), DayAt13(QDate(2018, 2, 1)));
}

// Ambiguous dates first, a date that proves "d/m/y" later: after the rescan the raw dates convert
// again with the new order.
TEST_F(QifReader, LaterDateConfirmsDayFirstOrderForRescan)
{
    // The early ambiguous dates are first read month first; a later date that only fits day-first
    // sets RescanNeeded. Confirming the order and converting the raw text again yields the
    // day-first dates.
    Read(QifFixtureLines("day-first-proven-late.qif"));
    ASSERT_EQ(Received.size(), 3u);
    EXPECT_EQ(Received[0]->Date(), DayAt13(QDate(2024, 1, 2)));
    ASSERT_TRUE(TDateHelper::RescanNeeded());
    TDateHelper::SetConfirmedAsPreferredDateFormat();
    const QDate expected[] = { QDate(2024, 2, 1), QDate(2024, 4, 3), QDate(2024, 12, 25) };
    for (size_t i = 0; i < 3; ++i) {
        double date = 0;
        ASSERT_TRUE(TDateHelper::ConvertDate(Received[i]->RawDate(), date, 0));
        EXPECT_EQ(date, DayAt13(expected[i]));
    }
}

TEST_F(QifReader, LoadCallbackSeesEveryLineAndTheEnd)
{
    Read(u"T1\n^\nT2\n^D1/2/2024\nT3"_s);
    // The first number is the call kind: 0 at the start, 1 for each line and 2 at the end. The
    // second is the count of records closed before that line. The text yields six lines, with
    // "^D1/2/2024" split in two, so after T1 and T2 close, the counts step 0, 0, 1, 1, 2, 2.
    const std::vector<std::pair<int, int>> expected { { 0, 0 }, { 1, 0 }, { 1, 0 }, { 1, 1 }, { 1, 1 }, { 1, 2 },
        { 1, 2 }, { 2, 0 } };
    EXPECT_EQ(LoadCalls, expected);
}

TEST_F(QifReader, StoppingEndsTheReadingLikeTheEndOfTheText)
{
    // The stop falls after T2 and before PTwo, as the delivered record shows.
    StopBeforeLine = 3;
    EXPECT_EQ(Read(u"T1\n^\nT2\nPTwo\n^\nT3\n^"_s), 2);
    ASSERT_EQ(Received.size(), 2u);
    // The record open when the reading stopped is still delivered, without the lines after.
    EXPECT_EQ(Received[1]->Amount(), 2.0);
    EXPECT_EQ(Received[1]->Payee(), QString());
    // Stopping still makes the end call, just as reaching the end of the text does.
    EXPECT_EQ(LoadCalls.back(), std::make_pair(2, 0));
}

TEST_F(QifReader, ErrorFromReceiverEndsReadingAfterCleanUp)
{
    // The first Bank header opens an unnamed account; the block named Empty and the later Bank
    // header take T2, which is the delivery that throws.
    const TStatementLines lines = QifLinesOf(u"!Type:Bank\nT1\n^\n!Account\nNEmpty\n^\n!Type:Bank\nT2\n^"_s);
    std::vector<int> loadModes;
    int delivered = 0;
    const auto failOnSecond = [&](TParsedTransaction *) {
        if (++delivered == 2)
            throw std::runtime_error("receiver failed");
    };
    EXPECT_THROW(TQIFReader::ParseStrings(
                     lines,
                     [&](int mode, int) {
                         loadModes.push_back(mode);
                         return true;
                     },
                     failOnSecond, QString()),
        std::runtime_error);
    // The end call is made before the exception leaves ParseStrings.
    EXPECT_EQ(loadModes.back(), 2);
    // Both accounts hold a transaction, so both stay.
    EXPECT_EQ(NewAccounts().size(), 2u);
}

TEST_F(QifReader, EmptyAccountsAreDiscarded)
{
    // Account blocks that never receive a transaction leave no account behind.
    EXPECT_EQ(Read(u"!Account\nNFirst\n^\n!Account\nNSecond\n^\n!Type:Bank\n"_s), 0);
    EXPECT_TRUE(NewAccounts().empty());
    EXPECT_EQ(Read(QString()), 0);
    EXPECT_TRUE(NewAccounts().empty());
    // Only the calls of the latest Read are listed: empty text is one empty line, giving a start
    // call, one line call and an end call.
    EXPECT_EQ(LoadCalls, (std::vector<std::pair<int, int>> { { 0, 0 }, { 1, 0 }, { 2, 0 } }));
}

TEST_F(QifReader, WorksWithoutCallbacks)
{
    // Empty callbacks are accepted, and the record is still counted.
    EXPECT_EQ(TQIFReader::ParseStrings(QifLinesOf(u"T1\n^"_s), {}, {}, QString()), 1);
}

TEST_F(QifReader, DispatchSendsQifAndQmtfFilesHere)
{
    const TStatementLines lines = QifLinesOf(u"!Type:Bank\nT1\n^\nT2\n^"_s);
    const auto keep = [this](TParsedTransaction *t) { Received.push_back(t); };
    // The ending is matched in any letter case and after a full path. "export.qif.txt" is not sent
    // to the QIF reader and reads nothing, so Received ends with 4 transactions.
    EXPECT_EQ(ParseStatementLines(lines, u"/home/me/export.qif"_s, {}, keep), 2);
    EXPECT_EQ(ParseStatementLines(lines, u"EXPORT.QMTF"_s, {}, keep), 2);
    EXPECT_EQ(ParseStatementLines(lines, u"export.qif.txt"_s, {}, keep), 0);
    EXPECT_EQ(Received.size(), 4u);
}

} // namespace
