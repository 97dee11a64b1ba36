/*
 * Tests how a raw account type and a default type become a QIF account word, and the account
 * header that QIFAccountInfo builds. QIFAccountInfo returns the "!Type:" line for a record and
 * appends an "!ACCOUNT" block to a shared list of account lines. The fixture starts that list with
 * one earlier block, so the tests can check that new blocks land after it, or that none was added.
 * The cases cover an account without a name, a null account, an empty default name, and a target
 * that leaves bank accounts out of the list.
 */
#include "writers/TQIFAccountHeader.h"

#include "WriterTestSupport.h"
#include "writers/TQIFTargets.h"
#include "writers/TQIFWriter.h"

#include <gtest/gtest.h>

namespace {

// One case: the raw type read from the statement, the default account type option, and the QIF
// word expected from the two.
struct TAccountWordCase
{
    const char *RawType;
    const char *DefaultType;
    const char *Expected;
};

class QIFAccountTypeTest : public ::testing::TestWithParam<TAccountWordCase>
{
};

TEST_P(QIFAccountTypeTest, GivesTheQIFWord)
{
    const TAccountWordCase &c = GetParam();
    EXPECT_EQ(TQIFWriter::QIFAccountType(Text(c.RawType), Text(c.DefaultType)), Text(c.Expected));
}

// Credit-card raw types such as "CREDITCARD" and "Visa Gold" give CCard whatever the default is.
// An empty raw type falls back to the default, and an empty default falls back to Bank.
INSTANTIATE_TEST_SUITE_P(Cases, QIFAccountTypeTest,
    ::testing::Values(TAccountWordCase { "CREDITCARD", "Bank", "CCard" },
        TAccountWordCase { "Visa Gold", "Bank", "CCard" }, TAccountWordCase { "CHECKING", "Invst", "Bank" },
        TAccountWordCase { "Cash", "Bank", "Cash" }, TAccountWordCase { "Investment", "Bank", "Invst" },
        TAccountWordCase { "Invst", "Bank", "Invst" },
        // No QIF word of their own: written as bank accounts.
        TAccountWordCase { "SAVINGS", "Invst", "Bank" }, TAccountWordCase { "CREDITLINE", "CCard", "Bank" },
        TAccountWordCase { "Oth A", "Cash", "Bank" }, TAccountWordCase { "Oth L", "Cash", "Bank" },
        TAccountWordCase { "MONEYMRKT", "Invst", "Bank" },
        // Without a raw type the default box decides.
        TAccountWordCase { "", "Invst", "Invst" }, TAccountWordCase { "", "CCard", "CCard" },
        TAccountWordCase { "", "Cash", "Cash" }, TAccountWordCase { "", "Bank", "Bank" },
        TAccountWordCase { "", "", "Bank" }));

class QIFAccountInfoTest : public ::testing::Test
{
protected:
    QStringList Header(
        const TParsedAccount *account, const char *defaultType, const char *defaultLabel, std::uint8_t target)
    {
        // The lines argument starts non-empty, yet every test expects the result to be just the
        // "!Type:" line, so what it held is not kept.
        QStringList lines { QStringLiteral("stale") };
        return TQIFWriter::QIFAccountInfo(account, lines, AccountLines, Text(defaultType), Text(defaultLabel), target);
    }

    // Holds exactly one complete earlier block of four lines. That is why mid(4) in the tests
    // picks out only the block a call appended, and a size of 4 means nothing was appended.
    QStringList AccountLines { QStringLiteral("!ACCOUNT"), QStringLiteral("NEarlier"), QStringLiteral("TBank"),
        QStringLiteral("^") };
    TTestStatement Statement;
};

TEST_F(QIFAccountInfoTest, AppendsTheBlockAfterEarlierOnes)
{
    // The raw type CREDITCARD gives CCard even though the default is Bank, and the block takes the
    // account's own name "Visa" rather than the default label.
    const TParsedAccount &account = Statement.AddAccount("Visa", "CREDITCARD");
    EXPECT_EQ(Header(&account, "Bank", "Checking", TQIFTargets::Quicken2017PC), Lines({ "!Type:CCard" }));
    EXPECT_EQ(AccountLines, Lines({ "!ACCOUNT", "NEarlier", "TBank", "^", "!ACCOUNT", "NVisa", "TCCard", "^" }));
}

TEST_F(QIFAccountInfoTest, NamelessAccountTakesTheDefaults)
{
    // With no name and no raw type, the name comes from the default label and both the block and
    // the "!Type:" line take the default type.
    const TParsedAccount &account = Statement.AddAccount("", "");
    EXPECT_EQ(Header(&account, "Cash", "Wallet", TQIFTargets::Quicken2014OrEarlier), Lines({ "!Type:Cash" }));
    EXPECT_EQ(AccountLines.mid(4), Lines({ "!ACCOUNT", "NWallet", "TCash", "^" }));
}

TEST_F(QIFAccountInfoTest, EmptyDefaultNameWritesALoneN)
{
    // The account has a type but no name, and the default label is empty, so the N line is still
    // written with nothing after it.
    const TParsedAccount &account = Statement.AddAccount("", "Bank");
    Header(&account, "Bank", "", TQIFTargets::Quicken2007Mac);
    EXPECT_EQ(AccountLines.mid(4), Lines({ "!ACCOUNT", "N", "TBank", "^" }));
}

TEST_F(QIFAccountInfoTest, TransactionWithoutAccountUsesTheDefaults)
{
    // A null account takes both its name and its type from the defaults, just as a nameless
    // account does.
    EXPECT_EQ(Header(nullptr, "Invst", "Brokerage", TQIFTargets::Quicken2018PC), Lines({ "!Type:Invst" }));
    EXPECT_EQ(AccountLines.mid(4), Lines({ "!ACCOUNT", "NBrokerage", "TInvst", "^" }));
}

TEST_F(QIFAccountInfoTest, InvestmentOnlyTargetSkipsBankAccounts)
{
    // For QuickenFrench2015To16 a bank account still gets its "!Type:Bank" line, but no block is
    // appended, so the list keeps its four lines.
    const TParsedAccount &account = Statement.AddAccount("Checking", "Bank");
    EXPECT_EQ(Header(&account, "Bank", "", TQIFTargets::QuickenFrench2015To16), Lines({ "!Type:Bank" }));
    EXPECT_EQ(AccountLines.size(), 4);
}

} // namespace
