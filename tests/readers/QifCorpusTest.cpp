/*
 * Runs the QIF reader over a corpus of real files listed in MANIFEST.tsv and checks each file's
 * record count. A file listed in KnownDifferences is checked against the count there. Otherwise
 * the count is checked against the "records=" figure in the manifest note, when the note has one.
 * A second test checks the first date read from selected files. QifEntries reads the manifest,
 * ExpectedRecords pulls the figure out of a note, and CorpusLines turns a corpus file into
 * statement lines.
 */
#include "QifReadingTest.h"

#include <QDir>
#include <QFile>

#include <map>

using namespace Qt::Literals::StringLiterals;

namespace {

// Real QIF files from public projects (see the corpus README); skipped when the corpus is not
// beside the repository.
class QifCorpus : public QifReadingTest
{
protected:
    void SetUp() override
    {
        // Skipping in SetUp stops the test body from running, so a missing corpus produces no
        // failures.
        if (!QDir(CorpusPath()).exists())
            GTEST_SKIP() << "no corpus at " << CorpusPath().toStdString();
    }

    struct TEntry
    {
        QString Path;
        QString Note;
    };

    static std::vector<TEntry> QifEntries()
    {
        QFile file(CorpusPath() + u"/MANIFEST.tsv"_s);
        // An unreadable manifest gives an empty list, which the count test then rejects with its
        // ASSERT_FALSE.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        std::vector<TEntry> entries;
        // Row 0 is the header and the loop skips it by starting at 1; blank rows, including the
        // one after a final line break, are dropped by SkipEmptyParts.
        const QStringList rows = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        for (qsizetype i = 1; i < rows.size(); ++i) {
            const QStringList cells = rows[i].split(u'\t');
            // value() returns an empty string for a missing cell, so a short row yields an empty
            // path or note instead of an out-of-range access.
            const QString path = cells.value(0);
            // Only .qif and .qmtf entries, in any letter case, are kept; every other file in the
            // manifest is ignored.
            if (path.endsWith(u".qif"_s, Qt::CaseInsensitive) || path.endsWith(u".qmtf"_s, Qt::CaseInsensitive))
                entries.push_back({ path, cells.value(6) });
        }
        return entries;
    }

    // The count after "records=" in a note; -1 without one.
    static int ExpectedRecords(const QString &note)
    {
        const qsizetype at = note.indexOf(u"records="_s);
        if (at < 0)
            return -1;
        // 8 is the length of "records=", so end starts at the first digit. For example, "x
        // records=12;" takes "12" and returns 12. A "records=" followed by no digit returns 0, not
        // -1, because toInt of an empty string is 0.
        qsizetype end = at + 8;
        while (end < note.size() && note[end].isDigit())
            ++end;
        return note.mid(at + 8, end - at - 8).toInt();
    }

    static TStatementLines CorpusLines(const QString &path) { return QifLinesOf(ReadCorpusText(path)); }
};

struct TKnownDifference
{
    // The count the reader is expected to return for that file, in place of the manifest's figure.
    int Records;
    const char *Reason;
};

// The manifest counts every "^"; the reader counts the records of transaction and memorized
// lists only.
const std::map<QString, TKnownDifference> KnownDifferences = {
    { u"AArnott__Nerdbank.Qif/test/Nerdbank.Qif.Tests/SampleData/QifReaderTestsInput.qif"_s,
        { 1, "tag list (2), account list (3) and price list (2) entries" } },
    { u"AArnott__Nerdbank.Qif/test/Nerdbank.Qif.Tests/SampleData/sample.qif"_s, { 29, "tag list (4)" } },
    { u"Gnucash__gnucash/doc/examples/canada.qif"_s, { 6, "category and account lists (117)" } },
    { u"KDE__kmymoney/kmymoney/plugins/qif/import/tests/data/bug-337405.qif"_s, { 1, "account block" } },
    { u"giacomos__qifparse/qifparse/tests/file.qif"_s, { 7, "category (2) and class lists, account blocks (2)" } },
    { u"hsoft__moneyguru/core/tests/testdata/qif/autoswitch.qif"_s, { 37, "account list and blocks (51)" } },
    { u"hsoft__moneyguru/core/tests/testdata/qif/checkbook.qif"_s, { 8, "account blocks (2)" } },
    { u"hsoft__moneyguru/core/tests/testdata/qif/chr13_line_sep.qif"_s, { 1, "account block" } },
    { u"hsoft__moneyguru/core/tests/testdata/qif/credit_card.qif"_s, { 1, "account block" } },
    { u"hsoft__moneyguru/core/tests/testdata/qif/ddmmyyyy_with_dots.qif"_s, { 1, "account block" } },
    { u"hsoft__moneyguru/core/tests/testdata/qif/missing_line_sep.qif"_s, { 1, "account block" } },
    { u"hsoft__moneyguru/core/tests/testdata/qif/other_sections.qif"_s,
        { 3, "class (1) and category (2) lists, account block" } },
    // The "Home" record follows an account block without a type header, where lines are ignored
    // until the next header.
    { u"hsoft__moneyguru/core/tests/testdata/qif/quicken_split_duplicate.qif"_s,
        { 1, "account list (2), category list and account blocks (2), and a record outside any list" } },
    { u"hsoft__moneyguru/core/tests/testdata/qif/transfer_splits.qif"_s, { 3, "account list and blocks (6)" } },
    { u"hsoft__moneyguru/core/tests/testdata/qif/yyyymmdd_without_sep.qif"_s, { 1, "account block" } },
    { u"isaacharrisholt__quiffen/tests/test_files/test.qif"_s, { 7, "class, category and security lists (8)" } },
    { u"isaacharrisholt__quiffen/tests/test_files/test_oth_a.qif"_s, { 7, "class, category and security lists (7)" } },
    { u"isaacharrisholt__quiffen/tests/test_files/test_transaction_before_account_definition_1.qif"_s,
        { 2, "a \"^\" right after the type header closes no record" } },
    { u"isaacharrisholt__quiffen/tests/test_files/test_unknown_account_type.qif"_s,
        { 1, "account list and block (3)" } },
    { u"reubano__csv2ofx/data/converted/default_w_splits.qif"_s, { 8, "account blocks (2)" } },
    { u"reubano__csv2ofx/data/converted/ubs-ch-fr.qif"_s, { 3, "account block" } },
    { u"reubano__csv2ofx/data/converted/xero.qif"_s, { 5, "account blocks (4)" } },
};

TEST_F(QifCorpus, EveryFileLoadsAndCountsMatchTheManifest)
{
    const std::vector<TEntry> entries = QifEntries();
    // Stops an empty or missing manifest from passing with nothing checked.
    ASSERT_FALSE(entries.empty());
    std::size_t differencesSeen = 0;
    for (const TEntry &entry : entries) {
        const int count = Read(CorpusLines(entry.Path));
        const auto known = KnownDifferences.find(entry.Path);
        // A known difference replaces the manifest check for that file, even when the note has a
        // "records=" figure.
        if (known != KnownDifferences.end()) {
            ++differencesSeen;
            EXPECT_EQ(count, known->second.Records) << entry.Path.toStdString() << ": " << known->second.Reason;
            continue;
        }
        const int expected = ExpectedRecords(entry.Note);
        // Files whose note has no figure are still read, so they must at least load without
        // throwing, but their count is not compared.
        if (expected >= 0) {
            EXPECT_EQ(count, expected) << entry.Path.toStdString();
        }
    }
    // Each map key has to be met in the manifest; a stale key leaves the tally short, and a path
    // listed twice in the manifest pushes it over.
    EXPECT_EQ(differencesSeen, KnownDifferences.size()) << "a known difference names a file the manifest lacks";
}

TEST_F(QifCorpus, DatesOfRealFilesAreRecognised)
{
    // The selected files cover dotted day-first dates, dates with no separators, and years written
    // after an apostrophe.
    const struct
    {
        QString Path;
        QDate FirstDate;
    } files[] = {
        { u"Gnucash__gnucash/doc/examples/canada.qif"_s, QDate(2000, 8, 31) },
        { u"hsoft__moneyguru/core/tests/testdata/qif/ddmmyyyy_with_dots.qif"_s, QDate(2007, 1, 22) },
        { u"hsoft__moneyguru/core/tests/testdata/qif/yyyymmdd_without_sep.qif"_s, QDate(2007, 1, 22) },
        { u"Gnucash__gnucash/gnucash/import-export/qif-imp/test/date-formats/ymd-apostrophe.qif"_s, QDate(2024, 1, 2) },
        { u"isaacharrisholt__quiffen/tests/test_files/test_split.qif"_s, QDate(2000, 1, 1) },
    };
    for (const auto &file : files) {
        Read(CorpusLines(file.Path));
        // An ASSERT here ends the whole test at the first file that yields no transaction, since
        // Received.front() would otherwise be invalid.
        ASSERT_FALSE(Received.empty()) << file.Path.toStdString();
        EXPECT_EQ(DateFromDayNumber(Received.front()->Date()), file.FirstDate) << file.Path.toStdString();
    }
}

} // namespace
