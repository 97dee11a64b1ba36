#pragma once

#include "TestPaths.h"
#include "helpers/DayNumber.h"
#include "helpers/TScopedDateHelper.h"
#include "model/AccountRegistry.h"
#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"
#include "readers/TQIFReader.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <list>
#include <utility>
#include <vector>

// The lines of a QIF text as the workspace hands them over: split at CR LF, CR or LF.
inline TStatementLines QifLinesOf(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return TStatementLines::FromList(text.split(lineBreak));
}

inline TStatementLines QifFixtureLines(const char *name)
{
    QFile file(TestDataPath(QStringLiteral("readers/qif/") + QLatin1StringView(name)));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing fixture " << name;
    return QifLinesOf(QString::fromUtf8(file.readAll()));
}

// Reads QIF texts with fixed regional settings and today (15 June 2026, preferred order
// "m/d/y"), and frees the accounts they created when the test ends.
class QifReadingTest : public ::testing::Test
{
protected:
    ~QifReadingTest() override
    {
        const std::list<TParsedAccount *> &accounts = AccountRegistry().Accounts();
        while (accounts.size() > FAccountsBefore)
            delete accounts.back();
    }

    int Read(const TStatementLines &lines, const QString &dateFormat = QString())
    {
        Received.clear();
        LoadCalls.clear();
        FLinesRead = 0;
        return TQIFReader::ParseStrings(
            lines,
            [this](int mode, int progress) {
                LoadCalls.emplace_back(mode, progress);
                return mode != 1 || StopBeforeLine < 0 || FLinesRead++ < StopBeforeLine;
            },
            [this](TParsedTransaction *t) { Received.push_back(t); }, dateFormat);
    }

    int Read(const QString &text, const QString &dateFormat = QString()) { return Read(QifLinesOf(text), dateFormat); }

    // Accounts created by this test, in creation order.
    std::vector<TParsedAccount *> NewAccounts() const
    {
        const std::list<TParsedAccount *> &accounts = AccountRegistry().Accounts();
        return { std::next(accounts.begin(), std::ptrdiff_t(FAccountsBefore)), accounts.end() };
    }

    const TParsedTransaction &Only() const
    {
        EXPECT_EQ(Received.size(), 1u);
        return *Received.at(0);
    }

    static double DayAt13(QDate date) { return DayNumberFromDate(date) + 13.0 / 24.0; }

    std::vector<TParsedTransaction *> Received;
    std::vector<std::pair<int, int>> LoadCalls;
    // The load callback stops the reading before this many lines were read; negative: never.
    int StopBeforeLine = -1;

private:
    TScopedDateHelper FDates;
    std::size_t FAccountsBefore = AccountRegistry().Accounts().size();
    int FLinesRead = 0;
};
