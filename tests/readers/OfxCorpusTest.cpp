#include "OfxReadingTest.h"
#include "readers/TOFXParser.h"

#include "helpers/DayNumber.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

namespace {

// Real statements from public projects (see the corpus README). The tests skip when the corpus
// is not beside the repository.
class OfxCorpus : public OfxReadingTest
{
protected:
    void SetUp() override
    {
        if (!QDir(CorpusPath()).exists())
            GTEST_SKIP() << "no corpus at " << CorpusPath().toStdString();
    }

    // Rows of a tab-separated table, as column name -> text.
    static std::vector<std::map<QString, QString>> ReadTable(const QString &name)
    {
        QFile file(CorpusPath() + u'/' + name);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        std::vector<std::map<QString, QString>> rows;
        const QStringList header = lines.value(0).split(u'\t');
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QStringList cells = lines[i].split(u'\t');
            std::map<QString, QString> row;
            for (qsizetype c = 0; c < header.size(); ++c)
                row[header[c]] = cells.value(c);
            rows.push_back(std::move(row));
        }
        return rows;
    }

    static TStatementLines CorpusLines(const QString &path)
    {
        QString text = ReadCorpusText(path);
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
        return TStatementLines::FromList(text.split(u'\n'));
    }

    int ReadOfx(const TStatementLines &lines)
    {
        Received.clear();
        return TOFXParser::ParseStrings(lines, {}, [this](TParsedTransaction *t) { Received.push_back(t); });
    }

    double ReceivedSum() const
    {
        double sum = 0;
        for (const TParsedTransaction *t : Received)
            sum += t->Amount();
        return sum;
    }

    void FreeNewAccounts() { TearDown(); }
};

TEST_F(OfxCorpus, EveryFileLoadsThroughTheDispatch)
{
    const auto manifest = ReadTable(QStringLiteral("MANIFEST.tsv"));
    ASSERT_FALSE(manifest.empty());
    for (const auto &row : manifest) {
        const QString path = row.at(QStringLiteral("path"));
        SCOPED_TRACE(path.toStdString());
        const TStatementLines lines = CorpusLines(path);
        if (row.at(QStringLiteral("kind")).startsWith(QLatin1StringView("ofx")))
            Read(lines, path);
        // Whatever the file is, the OFX reader must survive it.
        const int count = ReadOfx(lines);
        EXPECT_EQ(size_t(count), Received.size());
        for (const TParsedTransaction *t : Received)
            EXPECT_NE(t->Account(), nullptr);
        FreeNewAccounts();
    }
}

// Read each as it comes, as a written file is read back, every file gives the transactions and
// accounts the whole read gives. The transactions handed over are looked at once the file is
// read: an account whose transactions were all handed over has not been freed meanwhile.
TEST_F(OfxCorpus, ReadingEachAsItComesGivesWhatTheWholeReadGives)
{
    using TSeen = std::map<QString, std::vector<QString>>;
    const auto accountOf = [](const TParsedTransaction &t) {
        const TParsedAccount *account = t.Account();
        return account ? account->AccountNumber() + u'/' + account->SubAccountID() + u'/' + account->AccountName()
                       : QString();
    };
    const auto describe = [](const TParsedTransaction &t) {
        return t.Reference() + u' ' + QString::number(t.Date(), 'f', 4) + u' ' + QString::number(t.Amount(), 'f', 4)
            + u' ' + QString::number(t.Row());
    };
    int files = 0;
    for (const auto &row : ReadTable(QStringLiteral("MANIFEST.tsv"))) {
        if (!row.at(QStringLiteral("kind")).startsWith(QLatin1StringView("ofx")))
            continue;
        const QString path = row.at(QStringLiteral("path"));
        const TStatementLines lines = CorpusLines(path);
        ReadOfx(lines);
        TSeen whole;
        for (const TParsedTransaction *t : Received)
            whole[accountOf(*t)].push_back(describe(*t));
        FreeNewAccounts();

        std::vector<const TParsedTransaction *> handedOver;
        TOFXParser::ReadEach(lines, [&handedOver](TParsedTransaction *t) { handedOver.push_back(t); });
        TSeen eachAsItComes;
        for (const TParsedTransaction *t : handedOver)
            eachAsItComes[accountOf(*t)].push_back(describe(*t));
        FreeNewAccounts();
        EXPECT_EQ(eachAsItComes, whole) << path.toStdString();
        ++files;
    }
    EXPECT_GT(files, 0);
}

// The corpus counts the STMTTRN aggregates of these files, but none of them holds a transaction.
const std::map<QString, const char *> NoTransactionFiles {
    { QStringLiteral("asgrim__ofxparser/tests/fixtures/ofxdata-banking-xml200.ofx"), "its STMTTRN holds no element" },
    { QStringLiteral("libofx__libofx/doc/ofx_sample_files/null-ptr-deref-1.ofx"),
        "its STMTTRN is outside a statement" },
    { QStringLiteral("libofx__libofx/doc/ofx_sample_files/use-after-free.ofx"), "the text ends in an empty STMTTRN" },
};

TEST_F(OfxCorpus, CountsAndSumsAgreeWhereThePeersAgree)
{
    const auto peers = ReadTable(QStringLiteral("PEERS.tsv"));
    ASSERT_FALSE(peers.empty());
    int compared = 0;
    for (const auto &row : peers) {
        const QString path = row.at(QStringLiteral("path"));
        const int count = ReadOfx(CorpusLines(path));
        const double sum = ReceivedSum();
        FreeNewAccounts();
        // Where the peers differ (libofx drops investment transactions and ones without a
        // date), the corpus's own expected count is what this reader's rules give, except for
        // the broken files below.
        const auto noTransaction = NoTransactionFiles.find(path);
        if (noTransaction != NoTransactionFiles.end())
            EXPECT_EQ(count, 0) << path.toStdString() << ": " << noTransaction->second;
        else
            EXPECT_EQ(count, row.at(QStringLiteral("expected_txns")).toInt()) << path.toStdString();
        if (row.at(QStringLiteral("count_and_sum")) != QLatin1StringView("agree"))
            continue;
        ++compared;
        EXPECT_EQ(count, row.at(QStringLiteral("ofx2qif_txns")).toInt()) << path.toStdString();
        EXPECT_NEAR(sum, row.at(QStringLiteral("ofx2qif_sum")).toDouble(), 0.005) << path.toStdString();
    }
    EXPECT_GT(compared, 0);
}

struct TStatedBalances
{
    double Closing;
    QDate AsOf;
    double Available;
};

struct TBalanceCase
{
    const char *Path;
    // Per account, in the order the statement gives them; none for a statement without balances.
    std::vector<std::optional<TStatedBalances>> Accounts;
};

TEST_F(OfxCorpus, BankAndCardStatementsKeepTheirClosingAndAvailableBalances)
{
    const std::vector<TBalanceCase> cases {
        { "Gnucash__gnucash/doc/examples/cibc_checking.qfx", { TStatedBalances { 93.21, QDate(2001, 4, 25), 93.21 } } },
        { "Gnucash__gnucash/doc/examples/cibc_visa.qfx", { TStatedBalances { -487.00, QDate(2001, 4, 25), -487.00 } } },
        { "wesabe__fixofx/test/fixtures/checking.ofx", { TStatedBalances { 1129.49, QDate(2010, 7, 23), 1129.49 } } },
        { "wesabe__fixofx/test/fixtures/creditcard.ofx",
            { TStatedBalances { -5128.16, QDate(2010, 7, 23), -5128.16 } } },
        // Two card statements in one file, each with its own balances.
        { "hsoft__moneyguru/core/tests/testdata/ofx/ccstmtrs.ofx",
            { TStatedBalances { -227.20, QDate(2013, 8, 12), 0 },
                TStatedBalances { -334.43, QDate(2013, 8, 19), 0 } } },
        // <BALAMT/> without a value is no balance at all.
        { "jbms__beancount-import/testdata/source/ofx/checking-emptyledgerbal.ofx", { std::nullopt } },
    };
    for (const TBalanceCase &balanceCase : cases) {
        SCOPED_TRACE(balanceCase.Path);
        ReadOfx(CorpusLines(QString::fromLatin1(balanceCase.Path)));
        std::vector<const TParsedAccount *> accounts;
        for (const TParsedTransaction *transaction : Received) {
            if (std::find(accounts.begin(), accounts.end(), transaction->Account()) == accounts.end())
                accounts.push_back(transaction->Account());
        }
        ASSERT_EQ(accounts.size(), balanceCase.Accounts.size());
        for (size_t i = 0; i < accounts.size(); ++i) {
            const std::optional<TStatedBalances> &expected = balanceCase.Accounts[i];
            ASSERT_EQ(accounts[i]->LedgerBalance().has_value(), expected.has_value());
            if (!expected)
                continue;
            EXPECT_DOUBLE_EQ(accounts[i]->LedgerBalance()->Amount, expected->Closing);
            EXPECT_EQ(DateFromDayNumber(accounts[i]->LedgerBalance()->AsOf), expected->AsOf);
            ASSERT_TRUE(accounts[i]->AvailableBalance());
            EXPECT_DOUBLE_EQ(accounts[i]->AvailableBalance()->Amount, expected->Available);
        }
        FreeNewAccounts();
    }
}

} // namespace
