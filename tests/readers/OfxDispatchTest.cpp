/*
 * Checks that ParseStatementLines chooses its reader from the file name. The same one-transaction
 * OFX body is offered under each name. A name the OFX reader takes must give a count of 1 and at
 * least one load-callback call. Any other name must give 0 and no calls at all.
 */
#include "OfxReadingTest.h"

namespace {

struct DispatchCase
{
    const char *FileName;
    bool ReadsOfx;
};

void PrintTo(const DispatchCase &c, std::ostream *os) { *os << '"' << c.FileName << '"'; }

class LoadDispatch : public OfxReadingTest, public ::testing::WithParamInterface<DispatchCase>
{
};

TEST_P(LoadDispatch, ChoosesTheReaderByExtension)
{
    // One STMTTRN with a NAME inside STMTRS is enough for the OFX reader to keep exactly one
    // transaction.
    const TStatementLines lines = LinesOf(QStringLiteral("<OFX><STMTRS><STMTTRN><NAME>A</STMTTRN></STMTRS></OFX>"));
    int loadCalls = 0;
    const int count = ParseStatementLines(lines, QString::fromUtf8(GetParam().FileName),
        [&](int, int) {
            ++loadCalls;
            return true;
        },
        {});
    EXPECT_EQ(count, GetParam().ReadsOfx ? 1 : 0);
    // A file no reader takes is not touched at all.
    EXPECT_EQ(loadCalls > 0, GetParam().ReadsOfx);
}

// Matching ignores case ("STATEMENT.OFX", "a.Ofc"). Only the last extension counts, so "a.ofx.bak"
// is refused. A dotted folder is not taken as an extension: "folder.ofx/statement.csv" is refused.
INSTANTIATE_TEST_SUITE_P(Table, LoadDispatch,
    ::testing::Values(DispatchCase { "statement.qbo", true }, DispatchCase { "STATEMENT.OFX", true },
        DispatchCase { "a.qfx", true }, DispatchCase { "a.Ofc", true }, DispatchCase { "a.aso", true },
        DispatchCase { "/home/me/Downloads/export.ofx", true },
        // The extension list is searched as text: no extension and tails of listed ones also read.
        DispatchCase { "statement", true }, DispatchCase { "folder.d/statement", true }, DispatchCase { "a.fx", true },
        DispatchCase { "a.X", true }, DispatchCase { "a.", true }, DispatchCase { "statement.txt", false },
        DispatchCase { "a.of", false }, DispatchCase { "a.ofx.bak", false }, DispatchCase { "banks.ofx.sgml", false },
        DispatchCase { "folder.ofx/statement.csv", false }));

} // namespace
