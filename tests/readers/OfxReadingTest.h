/*
 * Shared fixture for the OFX reader tests. Fixture files and inline text become TStatementLines.
 * Read runs them through ParseStatementLines and collects each handed-over transaction in
 * Received. ReceivedFields turns those into TTransactionFields, so a single EXPECT_EQ covers every
 * field and PrintTo shows them all on failure. The fixture notes the registry's account count when
 * it is constructed; NewAccounts and TearDown both work from that mark.
 */
#pragma once

#include "TestPaths.h"
#include "model/AccountRegistry.h"
#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"
#include "readers/ParseStatementLines.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <list>
#include <ostream>
#include <vector>

// The lines of a statement as the workspace hands them over: split at line breaks, UTF-8.
inline TStatementLines LinesOf(const QString &text)
{
    // Windows line endings are turned into plain ones before splitting, so no line keeps a
    // trailing '\r'. A final line break leaves one empty last line, for example "a\r\nb\n" gives
    // "a", "b" and "".
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return TStatementLines::FromList(normalised.split(u'\n'));
}

inline TStatementLines OfxFixtureLines(const char *name)
{
    QFile file(TestDataPath(QStringLiteral("readers/ofx/") + QLatin1StringView(name)));
    // A missing fixture is a non-fatal failure and the test goes on with empty content, which
    // splits into a single empty line.
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing fixture " << name;
    return LinesOf(QString::fromUtf8(file.readAll()));
}

// What a reader made of one transaction, comparable as a whole so a failure shows every field.
struct TTransactionFields
{
    int Row = 0;
    double Date = 0;
    double AmountIn = 0;
    double AmountOut = 0;
    QString Payee;
    QString Memo;
    QString Reference;
    QString CheckNum;
    QString TransType;
    QString InvestmentAction;
    QString SecurityID;
    QString SecurityType;
    QString SecurityName;
    QString Ticker;
    double Price = 0;
    double Quantity = 0;
    double Commission = 0;

    // The braces fill the members in declaration order, so this list must follow the field order
    // above; Price is taken from RawPrice.
    static TTransactionFields Of(const TParsedTransaction &t)
    {
        return { t.Row(), t.Date(), t.AmountIn(), t.AmountOut(), t.Payee(), t.Memo(), t.Reference(), t.CheckNum(),
            t.TransType(), t.InvestmentAction(), t.SecurityID(), t.SecurityType(), t.SecurityName(), t.Ticker(),
            t.RawPrice(), t.Quantity(), t.Commission() };
    }
    // The defaulted comparison compares the doubles exactly, so amounts and dates must match to
    // the bit.
    bool operator==(const TTransactionFields &) const = default;
};

// Found by gtest through argument-dependent lookup, so failing comparisons of TTransactionFields
// print every field instead of raw bytes.
inline void PrintTo(const TTransactionFields &f, std::ostream *os)
{
    *os << "{row " << f.Row << ", date " << f.Date << ", in " << f.AmountIn << ", out " << f.AmountOut << ", payee \""
        << f.Payee.toStdString() << "\", memo \"" << f.Memo.toStdString() << "\", ref \"" << f.Reference.toStdString()
        << "\", check \"" << f.CheckNum.toStdString() << "\", type \"" << f.TransType.toStdString() << "\", action \""
        << f.InvestmentAction.toStdString() << "\", security \"" << f.SecurityType.toStdString() << ":"
        << f.SecurityID.toStdString() << " " << f.SecurityName.toStdString() << " " << f.Ticker.toStdString()
        << "\", price " << f.Price << ", qty " << f.Quantity << ", commission " << f.Commission << "}";
}

// Reads statements and frees the accounts they created when the test ends, so that every test
// starts from the same registry.
class OfxReadingTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        const std::list<TParsedAccount *> &accounts = AccountRegistry().Accounts();
        // The loop ends only if deleting an account removes it from the registry's list; otherwise
        // back() would return the same pointer again.
        while (accounts.size() > FAccountsBefore)
            delete accounts.back();
    }

    // Received is cleared first, so it holds only the transactions of the latest Read. The return
    // value is whatever count ParseStatementLines reports, and the file name goes to it as well.
    int Read(const TStatementLines &lines, const QString &fileName = QStringLiteral("statement.ofx"))
    {
        Received.clear();
        return ParseStatementLines(lines, fileName, {}, [this](TParsedTransaction *t) { Received.push_back(t); });
    }

    int Read(const QString &body) { return Read(LinesOf(body)); }

    std::vector<TTransactionFields> ReceivedFields() const
    {
        std::vector<TTransactionFields> fields;
        for (const TParsedTransaction *t : Received)
            fields.push_back(TTransactionFields::Of(*t));
        return fields;
    }

    // Accounts created by this test, in creation order.
    std::vector<TParsedAccount *> NewAccounts() const
    {
        const std::list<TParsedAccount *> &accounts = AccountRegistry().Accounts();
        // The first FAccountsBefore entries existed before the test; for example, with 3 before
        // and 5 now, the result is the last 2.
        return { std::next(accounts.begin(), std::ptrdiff_t(FAccountsBefore)), accounts.end() };
    }

    std::vector<TParsedTransaction *> Received;

private:
    // Set when the fixture is constructed, before the test body creates any account.
    std::size_t FAccountsBefore = AccountRegistry().Accounts().size();
};
