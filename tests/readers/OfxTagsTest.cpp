/*
 * Table-driven tests of TOFXTagTable::Classify. KnownTags checks that each OFX tag text maps to
 * its TOFXTag, both as written and lower-cased, and that near misses map to Other.
 * TransactionBoundaries checks the StartsTransaction and EndsTransaction flags and the
 * InvestmentAction text. The cases show that this text is the upper-cased name for opening
 * investment tags and empty otherwise. A separate test pins what a very long tag yields.
 */
#include "readers/TOFXTagTable.h"

#include <gtest/gtest.h>

namespace {

struct KnownTagCase
{
    const char *Text;
    TOFXTag Tag;
};

class KnownTags : public ::testing::TestWithParam<KnownTagCase>
{
};

TEST_P(KnownTags, AreRecognisedInAnyLetterCase)
{
    // The case texts are plain ASCII literals, so Latin-1 conversion keeps them unchanged.
    const QString text = QString::fromLatin1(GetParam().Text);
    EXPECT_EQ(TOFXTagTable::Classify(text).Tag, GetParam().Tag) << GetParam().Text;
    // Lower-casing the same text is how the test covers letter case; a mixed-case spelling is
    // covered by the boundary cases below.
    EXPECT_EQ(TOFXTagTable::Classify(text.toLower()).Tag, GetParam().Tag) << GetParam().Text;
}

// The near misses show that the whole text must match: both brackets present, no inner space, and
// no extra letters, as with STMTTRNRS against STMTTRN. A closing form counts only when the table
// lists it, so </NAME> is Other, and so is the empty string.
INSTANTIATE_TEST_SUITE_P(Table, KnownTags,
    ::testing::Values(KnownTagCase { "<SECLIST>", TOFXTag::SecList },
        KnownTagCase { "</SECLIST>", TOFXTag::SecListEnd }, KnownTagCase { "<SECINFO>", TOFXTag::SecInfo },
        KnownTagCase { "</SECINFO>", TOFXTag::SecInfoEnd }, KnownTagCase { "<UNIQUEID>", TOFXTag::UniqueId },
        KnownTagCase { "<UNIQUEIDTYPE>", TOFXTag::UniqueIdType }, KnownTagCase { "<SECNAME>", TOFXTag::SecName },
        KnownTagCase { "<TICKER>", TOFXTag::Ticker }, KnownTagCase { "<STMTRS>", TOFXTag::StmtRs },
        KnownTagCase { "<CCSTMTRS>", TOFXTag::CcStmtRs }, KnownTagCase { "<INVSTMTRS>", TOFXTag::InvStmtRs },
        KnownTagCase { "<BANKTRANLIST>", TOFXTag::BankTranList }, KnownTagCase { "</STMTRS>", TOFXTag::StmtRsEnd },
        KnownTagCase { "</CCSTMTRS>", TOFXTag::CcStmtRsEnd }, KnownTagCase { "</INVSTMTRS>", TOFXTag::InvStmtRsEnd },
        KnownTagCase { "<ACCTID>", TOFXTag::AcctId }, KnownTagCase { "<CCACCTTO>", TOFXTag::CcAcctTo },
        KnownTagCase { "</CCACCTTO>", TOFXTag::CcAcctToEnd }, KnownTagCase { "<ACCTTYPE>", TOFXTag::AcctType },
        KnownTagCase { "<STMTTRN>", TOFXTag::StmtTrn }, KnownTagCase { "</STMTTRN>", TOFXTag::StmtTrnEnd },
        KnownTagCase { "<TRNTYPE>", TOFXTag::TrnType }, KnownTagCase { "<DTPOSTED>", TOFXTag::DtPosted },
        KnownTagCase { "<DTUSER>", TOFXTag::DtUser }, KnownTagCase { "<DTSETTLE>", TOFXTag::DtSettle },
        KnownTagCase { "<DTTRADE>", TOFXTag::DtTrade }, KnownTagCase { "<TRNAMT>", TOFXTag::TrnAmt },
        KnownTagCase { "<TOTAL>", TOFXTag::Total }, KnownTagCase { "<FITID>", TOFXTag::FitId },
        KnownTagCase { "<NAME>", TOFXTag::Name }, KnownTagCase { "<MEMO>", TOFXTag::Memo },
        KnownTagCase { "<CHECKNUM>", TOFXTag::CheckNum }, KnownTagCase { "<UNITS>", TOFXTag::Units },
        KnownTagCase { "<UNITPRICE>", TOFXTag::UnitPrice }, KnownTagCase { "<COMMISSION>", TOFXTag::Commission },
        KnownTagCase { "<LEDGERBAL>", TOFXTag::LedgerBal }, KnownTagCase { "</LEDGERBAL>", TOFXTag::LedgerBalEnd },
        KnownTagCase { "<AVAILBAL>", TOFXTag::AvailBal }, KnownTagCase { "</AVAILBAL>", TOFXTag::AvailBalEnd },
        KnownTagCase { "<BALAMT>", TOFXTag::BalAmt }, KnownTagCase { "<DTASOF>", TOFXTag::DtAsOf },
        // Near misses must not be taken for a known tag.
        KnownTagCase { "<NAME", TOFXTag::Other }, KnownTagCase { "NAME>", TOFXTag::Other },
        KnownTagCase { "<NAMES>", TOFXTag::Other }, KnownTagCase { "</NAME>", TOFXTag::Other },
        KnownTagCase { "<TRNAMT >", TOFXTag::Other }, KnownTagCase { "<BALLIST>", TOFXTag::Other },
        KnownTagCase { "<STMTTRNRS>", TOFXTag::Other }, KnownTagCase { "", TOFXTag::Other }));

struct BoundaryCase
{
    // UTF-16 literals let a case carry characters outside Latin-1, such as the accented letter in
    // the last two cases.
    const char16_t *Text;
    bool Starts;
    bool Ends;
    const char16_t *Action;
};

// Prints only the tag text, so a failing parameter is named by what was classified.
void PrintTo(const BoundaryCase &c, std::ostream *os) { *os << QString::fromUtf16(c.Text).toStdString(); }

class TransactionBoundaries : public ::testing::TestWithParam<BoundaryCase>
{
};

TEST_P(TransactionBoundaries, FollowTheInvestmentAggregateNames)
{
    const TOFXTagInfo info = TOFXTagTable::Classify(QString::fromUtf16(GetParam().Text));
    EXPECT_EQ(info.StartsTransaction, GetParam().Starts);
    // A tag that starts a transaction has its EndsTransaction value left unchecked; only
    // non-starting tags pin it down.
    if (!info.StartsTransaction) {
        EXPECT_EQ(info.EndsTransaction, GetParam().Ends);
    }
    // Checked for every case, so tags that start nothing must also report an empty action.
    EXPECT_EQ(info.InvestmentAction, QString::fromUtf16(GetParam().Action));
}

// Opening tags start a transaction and closing forms end one. A missing '>' costs the last
// character of the name, so "<BUYSTOCK" yields BUYSTOC. When a non-ASCII character stands where
// the '>' would be, that character is the one dropped, so BUYSTOCK survives. When the same
// character sits inside the name, the tag is neither. Tags that are not transaction aggregates,
// such as </TRNAMT>, <STOCKINFO> and <INVBUY>, are neither.
INSTANTIATE_TEST_SUITE_P(Table, TransactionBoundaries,
    ::testing::Values(BoundaryCase { u"<STMTTRN>", true, false, u"" }, BoundaryCase { u"</STMTTRN>", false, true, u"" },
        BoundaryCase { u"<BUYSTOCK>", true, false, u"BUYSTOCK" },
        BoundaryCase { u"<buyStock>", true, false, u"BUYSTOCK" }, BoundaryCase { u"</BUYSTOCK>", false, true, u"" },
        BoundaryCase { u"<INCOME>", true, false, u"INCOME" }, BoundaryCase { u"</MARGININTEREST>", false, true, u"" },
        // Names are found anywhere in the list: shortened ones count too.
        BoundaryCase { u"<SELL>", true, false, u"SELL" }, BoundaryCase { u"</SELL>", false, true, u"" },
        BoundaryCase { u"<DEBT,BUYMF>", true, false, u"DEBT,BUYMF" },
        BoundaryCase { u"<BUYSTOCK", true, false, u"BUYSTOC" },
        // An empty name is neither.
        BoundaryCase { u"<>", false, false, u"" }, BoundaryCase { u"</>", false, false, u"" },
        BoundaryCase { u"<", false, false, u"" }, BoundaryCase { u"<Q>", false, false, u"" },
        BoundaryCase { u"</TRNAMT>", false, false, u"" }, BoundaryCase { u"<STOCKINFO>", false, false, u"" },
        BoundaryCase { u"<INVBUY>", false, false, u"" }, BoundaryCase { u"<BUY\u00C9STOCK>", false, false, u"" },
        BoundaryCase { u"<BUYSTOCK\u00C9", true, false, u"BUYSTOCK" }));

TEST(TransactionBoundaries, LongTagsAreNeither)
{
    // 302 characters in all: 300 letters between the two brackets.
    const QString tag = u'<' + QString(300, u'S') + u'>';
    const TOFXTagInfo info = TOFXTagTable::Classify(tag);
    // Such a long tag must come out as Other with both boundary flags false.
    EXPECT_EQ(info.Tag, TOFXTag::Other);
    EXPECT_FALSE(info.StartsTransaction);
    EXPECT_FALSE(info.EndsTransaction);
}

} // namespace
