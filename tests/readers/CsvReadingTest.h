/*
 * Supplies a test fixture for CSV reading. It parses profile texts or files, reads bytes into
 * Received, and formats dates. It fixes the date settings for its lifetime and, on destruction,
 * deletes the accounts registered after it was built.
 */
#pragma once

#include "helpers/DayNumber.h"
#include "helpers/TScopedDateHelper.h"
#include "model/AccountRegistry.h"
#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"
#include "readers/TCSVReader.h"
#include "readers/TCsvProfileParser.h"

#include <gtest/gtest.h>

#include <list>
#include <vector>

// Reads CSV texts with fixed regional settings and today (15 June 2026, preferred order
// "m/d/y"), and frees the accounts they created when the test ends.
class CsvReadingTest : public ::testing::Test
{
protected:
    ~CsvReadingTest() override
    {
        // Deletes from the back until the count taken at construction is reached. The loop ends
        // only if each delete shrinks the registry's list.
        const std::list<TParsedAccount *> &accounts = AccountRegistry().Accounts();
        while (accounts.size() > FAccountsBefore)
            delete accounts.back();
    }

    // A parse failure is recorded with EXPECT and the profile is still returned. The default name
    // Test.csvmap appears in failure texts.
    static TCsvProfile Profile(const QString &text, const QString &fileName = QStringLiteral("Test.csvmap"))
    {
        TCsvProfile profile;
        TCsvProblem problem;
        EXPECT_TRUE(TCsvProfileParser::Parse(text, fileName, profile, problem)) << problem.Text().toStdString();
        return profile;
    }

    static TCsvProfile ProfileFile(const QString &path)
    {
        TCsvProfile profile;
        TCsvProblem problem;
        EXPECT_TRUE(TCsvProfileParser::ParseFile(path, profile, problem)) << problem.Text().toStdString();
        return profile;
    }

    TCsvReadResult Read(const QByteArray &bytes, const TCsvProfile &profile)
    {
        // Clears Received so that it holds only this read's transactions.
        Received.clear();
        return TCSVReader::Read(
            bytes, profile, nullptr, [this](TParsedTransaction *transaction) { Received.push_back(transaction); });
    }

    static QString DateText(const TParsedTransaction *transaction)
    {
        return DateFromDayNumber(transaction->Date()).toString(QStringLiteral("yyyy-MM-dd"));
    }

    std::vector<TParsedTransaction *> Received;

private:
    // Declared before FAccountsBefore, so it is constructed first.
    TScopedDateHelper FDates;
    std::size_t FAccountsBefore = AccountRegistry().Accounts().size();
};
