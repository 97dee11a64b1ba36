/*
 * Tests the reader and writer of the .csvmap profile format. A profile with only Format = 1 gets
 * defaults, every key is read whatever its letter case, and each value form lands in its field. A
 * written profile reads back to the same text. Bad input is refused with the file name, the line
 * and a reason. The helpers parsed and refused pass a fixed path, so DisplayName and messages can
 * be checked against "Bank".
 */
#include "readers/TCsvProfileParser.h"
#include "readers/TCsvProfileWriter.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TCsvProfile parsed(const QString &text)
{
    // Parses the text as if it were read from Bank.csvmap and expects success, printing the
    // problem's text otherwise. The profile is returned even after a failure, so the caller's own
    // checks still run and report.
    TCsvProfile profile;
    TCsvProblem problem;
    EXPECT_TRUE(TCsvProfileParser::Parse(text, QStringLiteral("/home/me/Bank.csvmap"), profile, problem))
        << problem.Text().toStdString();
    return profile;
}

TCsvProblem refused(const QString &text)
{
    // Expects Parse to fail and returns the problem for its File, Line and Reason; the profile
    // left behind is dropped.
    TCsvProfile profile;
    TCsvProblem problem;
    EXPECT_FALSE(TCsvProfileParser::Parse(text, QStringLiteral("/home/me/Bank.csvmap"), profile, problem));
    return problem;
}

TEST(CsvProfileTest, OnlyFormatGivesTheDefaults)
{
    const TCsvProfile profile = parsed(QStringLiteral("[Profile]\nFormat = 1\n"));
    // With no Name key, DisplayName falls back to the file name without directory and extension.
    EXPECT_EQ(profile.DisplayName(), QStringLiteral("Bank"));
    EXPECT_FALSE(profile.HasMatch());
    EXPECT_EQ(profile.Encoding, QStringLiteral("auto"));
    // Every other field keeps its unset value: null characters, empty strings and patterns, Auto
    // or Eof modes, Signed sign mode, all switches off, and every column empty.
    EXPECT_TRUE(profile.Delimiter.isNull());
    EXPECT_EQ(profile.Header, TCsvProfile::THeader::Auto);
    EXPECT_EQ(profile.End, TCsvProfile::TEnd::Eof);
    EXPECT_TRUE(profile.SkipRow.pattern().isEmpty());
    EXPECT_TRUE(profile.DateFormat.isEmpty());
    EXPECT_TRUE(profile.DecimalMark.isNull());
    EXPECT_EQ(profile.Grouping, TCsvProfile::TGrouping::Auto);
    EXPECT_EQ(profile.SignMode, TCsvProfile::TSignMode::Signed);
    EXPECT_FALSE(profile.Invert);
    EXPECT_FALSE(profile.SkipBadRows);
    EXPECT_FALSE(profile.SplitByCurrency);
    EXPECT_TRUE(profile.KeepColumn.isEmpty());
    for (const QString &column : profile.Columns)
        EXPECT_TRUE(column.isEmpty());
}

// Every key, written in other letter cases than documented, with comments and blank lines.
TEST(CsvProfileTest, ReadsEveryKey)
{
    const TCsvProfile profile
        = parsed(QStringLiteral(u"\uFEFF# a savings bank\n"
                                "[PROFILE]\nname = Sparkasse Giro\nFORMAT = 1\n"
                                "MatchFile = *.csv | umsatz*.txt\nMatchHeader = Buchungstag;*\n\n"
                                "[Read]\nEncoding = windows-1252\nDelimiter = ;\n"
                                "Header = find ^\"?Buchungstag\nSkipRow = ^Vorgemerkt\nEnd = blank\n"
                                "[Columns]\nDate = Buchungstag\nAmount = Soll - Haben\n"
                                "In = Haben\nOut = Soll\nIndicator = S/H\n"
                                "Payee = Empfänger|Auftraggeber/Empfänger\n"
                                "Memo = {Buchungstext}: {Verwendungszweck}\nNumber = Scheck\n"
                                "Category = Kategorie\nId = Referenz\nBalance = Saldo\n"
                                "Currency = Währung\n"
                                "[Values]\nDateFormat = dd.MM.yy HH:mm\nDecimalMark = ,\n"
                                "Grouping = space\n"
                                "[Sign]\nMode = INDICATOR\nOutWhen = S | Soll\nInWhen = H\n"
                                "Invert = yes\n"
                                "[Account]\nType = ccard\nName = Giro\n"
                                "Number = preamble ^Konto;(\\d+)\nCurrency = EUR\n"
                                "SplitBy = currency\n"
                                "[Filter]\nKeep = Status = gebucht\n"
                                "[Rows]\nOnBadRow = skip\n"
                                "[Test]\nRow = 01.02.24;x\nExpect = 2024-02-01 | -1.5 | x\n"
                                "[test]\nRow = y\nExpect = z\n"));
    EXPECT_EQ(profile.DisplayName(), QStringLiteral("Sparkasse Giro"));
    EXPECT_EQ(profile.MatchFile, (QStringList { QStringLiteral("*.csv"), QStringLiteral("umsatz*.txt") }));
    EXPECT_EQ(profile.MatchHeader, QStringLiteral("Buchungstag;*"));
    EXPECT_EQ(profile.Encoding, QStringLiteral("windows-1252"));
    EXPECT_EQ(profile.Delimiter, u';');
    EXPECT_EQ(profile.Header, TCsvProfile::THeader::Find);
    EXPECT_EQ(profile.HeaderFind.pattern(), QStringLiteral("^\"?Buchungstag"));
    EXPECT_EQ(profile.SkipRow.pattern(), QStringLiteral("^Vorgemerkt"));
    EXPECT_EQ(profile.End, TCsvProfile::TEnd::Blank);
    EXPECT_EQ(profile.Column(TCsvRole::Date), QStringLiteral("Buchungstag"));
    EXPECT_EQ(profile.Column(TCsvRole::Amount), QStringLiteral("Soll - Haben"));
    EXPECT_EQ(profile.Column(TCsvRole::In), QStringLiteral("Haben"));
    EXPECT_EQ(profile.Column(TCsvRole::Out), QStringLiteral("Soll"));
    EXPECT_EQ(profile.Column(TCsvRole::Indicator), QStringLiteral("S/H"));
    EXPECT_EQ(profile.Column(TCsvRole::Payee), QStringLiteral(u"Empfänger|Auftraggeber/Empfänger"));
    EXPECT_EQ(profile.Column(TCsvRole::Memo), QStringLiteral("{Buchungstext}: {Verwendungszweck}"));
    EXPECT_EQ(profile.Column(TCsvRole::Number), QStringLiteral("Scheck"));
    EXPECT_EQ(profile.Column(TCsvRole::Category), QStringLiteral("Kategorie"));
    EXPECT_EQ(profile.Column(TCsvRole::Id), QStringLiteral("Referenz"));
    EXPECT_EQ(profile.Column(TCsvRole::Balance), QStringLiteral("Saldo"));
    EXPECT_EQ(profile.Column(TCsvRole::Currency), QStringLiteral(u"Währung"));
    EXPECT_EQ(profile.DateFormat, QStringLiteral("dd.MM.yy HH:mm"));
    EXPECT_EQ(profile.DecimalMark, u',');
    EXPECT_EQ(profile.Grouping, TCsvProfile::TGrouping::Mark);
    EXPECT_EQ(profile.GroupingMark, u' ');
    EXPECT_EQ(profile.SignMode, TCsvProfile::TSignMode::Indicator);
    EXPECT_EQ(profile.OutWhen, (QStringList { QStringLiteral("S"), QStringLiteral("Soll") }));
    EXPECT_EQ(profile.InWhen, QStringList { QStringLiteral("H") });
    EXPECT_TRUE(profile.Invert);
    EXPECT_EQ(profile.AccountType, QStringLiteral("CCard"));
    EXPECT_EQ(profile.AccountName, QStringLiteral("Giro"));
    EXPECT_TRUE(profile.AccountNumber.isEmpty());
    EXPECT_EQ(profile.NumberPreamble.pattern(), QStringLiteral("^Konto;(\\d+)"));
    EXPECT_EQ(profile.Currency, QStringLiteral("EUR"));
    EXPECT_TRUE(profile.SplitByCurrency);
    EXPECT_EQ(profile.KeepColumn, QStringLiteral("Status"));
    EXPECT_EQ(profile.KeepValue, QStringLiteral("gebucht"));
    EXPECT_TRUE(profile.SkipBadRows);
    ASSERT_EQ(profile.Tests.size(), 2U);
    EXPECT_EQ(profile.Tests[0].Row, QStringLiteral("01.02.24;x"));
    EXPECT_EQ(profile.Tests[0].Expect, QStringLiteral("2024-02-01 | -1.5 | x"));
    // Line holds where the first test's section starts: the [Test] header is the 46th line of the
    // text, counting the comment line as the first.
    EXPECT_EQ(profile.Tests[0].Line, 46);
    EXPECT_EQ(profile.Tests[1].Row, QStringLiteral("y"));
}

TEST(CsvProfileTest, AWrittenProfileReadsBackTheSame)
{
    // The text is already in the writer's layout, letter case included ("SplitBy = Currency",
    // "Delimiter = tab"), so writing what was parsed must give it back exactly. Writing a second
    // time must give the same text again.
    const QString every = QStringLiteral(
        "[Profile]\nName = Giro\nFormat = 1\nMatchFile = *.csv|u*.txt\nMatchHeader = Tag;*\n"
        "[Read]\nEncoding = windows-1252\nDelimiter = tab\nHeader = find ^Tag\nSkipRow = ^x\nEnd = ^Total\n"
        "[Columns]\nDate = Tag\nAmount = A - B\nIndicator = I\nPayee = P|Q\nMemo = {M}: {N}\n"
        "[Values]\nDateFormat = dd.MM.yy\nDecimalMark = ,\nGrouping = space\n"
        "[Sign]\nMode = indicator\nOutWhen = S|D\nInWhen = H\nInvert = yes\n"
        "[Account]\nType = Oth A\nName = N\nNumber = preamble ^K;(\\d+)\nCurrency = EUR\nSplitBy = Currency\n"
        "[Filter]\nKeep = State = done\n[Rows]\nOnBadRow = skip\n[Test]\nRow = r\nExpect = e\n");
    const QString written = TCsvProfileWriter::Text(parsed(every));
    EXPECT_EQ(TCsvProfileWriter::Text(parsed(written)), written);
    EXPECT_EQ(written, every);
    // A minimal profile writes back as only its [Profile] section, so keys left at their defaults
    // are not written.
    EXPECT_EQ(TCsvProfileWriter::Text(parsed(QStringLiteral("[Profile]\nFormat = 1\n"))),
        QStringLiteral("[Profile]\nFormat = 1\n"));
}

struct TValueCase
{
    // Key lines appended after a minimal [Profile] section.
    const char *Lines;
    // Run on the parsed profile to check the fields those lines set.
    std::function<void(const TCsvProfile &)> Check;
};

TEST(CsvProfileTest, ReadsTheOtherValueForms)
{
    const TValueCase cases[] = {
        { "[Read]\nDelimiter = tab", [](const TCsvProfile &p) { EXPECT_EQ(p.Delimiter, u'\t'); } },
        { "[Read]\nDelimiter = |", [](const TCsvProfile &p) { EXPECT_EQ(p.Delimiter, u'|'); } },
        { "[Read]\nHeader = none", [](const TCsvProfile &p) { EXPECT_EQ(p.Header, TCsvProfile::THeader::None); } },
        { "[Read]\nHeader = line 7",
            [](const TCsvProfile &p) {
                EXPECT_EQ(p.Header, TCsvProfile::THeader::Line);
                EXPECT_EQ(p.HeaderLine, 7);
            } },
        { "[Read]\nEnd = ^Saldo",
            [](const TCsvProfile &p) {
                EXPECT_EQ(p.End, TCsvProfile::TEnd::Pattern);
                EXPECT_EQ(p.EndPattern.pattern(), QStringLiteral("^Saldo"));
            } },
        { "[Values]\nGrouping = none",
            [](const TCsvProfile &p) { EXPECT_EQ(p.Grouping, TCsvProfile::TGrouping::None); } },
        { "[Values]\nGrouping = '", [](const TCsvProfile &p) { EXPECT_EQ(p.GroupingMark, u'\''); } },
        { "[Values]\nDateFormat = auto", [](const TCsvProfile &p) { EXPECT_TRUE(p.DateFormat.isEmpty()); } },
        { "[Sign]\nMode = in-out", [](const TCsvProfile &p) { EXPECT_EQ(p.SignMode, TCsvProfile::TSignMode::InOut); } },
        { "[Account]\nNumber = DE12 3456",
            [](const TCsvProfile &p) {
                EXPECT_EQ(p.AccountNumber, QStringLiteral("DE12 3456"));
                EXPECT_TRUE(p.NumberPreamble.pattern().isEmpty());
            } },
        { "[Account]\nType = Oth L", [](const TCsvProfile &p) { EXPECT_EQ(p.AccountType, QStringLiteral("Oth L")); } },
    };
    for (const TValueCase &c : cases) {
        SCOPED_TRACE(c.Lines);
        // Each case gets a fresh profile from the minimal text plus its own lines, so one case
        // cannot leak into another.
        c.Check(parsed(QStringLiteral("[Profile]\nFormat = 1\n") + QLatin1StringView(c.Lines)));
    }
}

struct TErrorCase
{
    const char *Text;
    int Line;
    const char *Reason;
};

TEST(CsvProfileTest, RefusesWithFileLineAndReason)
{
    const TErrorCase cases[] = {
        { "[Profile]\nFormat = 1\n[Reed]\n", 3, "unknown section [Reed]" },
        { "[Profile]\nFormat = 1\n[Read]\nDelimeter = ;\n", 4, "unknown key Delimeter in [Read]" },
        { "[Profile]\nFormat = 1\n; a comment the INI way\n", 3, "neither a [section], a key = value nor a # comment" },
        { "Format = 1\n", 1, "Format stands before any [section]" },
        { "[Profile]\nFormat = 2\n", 2, "Format cannot be '2'" },
        { "[Profile]\nName = x\n", 0, "Format = 1 is missing in [Profile]" },
        { "[Profile]\nFormat = 1\n[Read]\nDelimiter = :\n", 4, "Delimiter cannot be ':'" },
        { "[Profile]\nFormat = 1\n[Read]\nHeader = line 0\n", 4, "Header cannot be 'line 0'" },
        { "[Profile]\nFormat = 1\n[Read]\nHeader = somewhere\n", 4, "Header cannot be 'somewhere'" },
        { "[Profile]\nFormat = 1\n[Columns]\nMemo = {Text\n", 4, "Memo cannot be '{Text'" },
        { "[Profile]\nFormat = 1\n[Values]\nDateFormat = dd.MM\n", 4, "DateFormat cannot be 'dd.MM'" },
        { "[Profile]\nFormat = 1\n[Values]\nDateFormat = dd.MMMM.yyyy\n", 4, "DateFormat cannot be 'dd.MMMM.yyyy'" },
        { "[Profile]\nFormat = 1\n[Values]\nDecimalMark = ;\n", 4, "DecimalMark cannot be ';'" },
        { "[Profile]\nFormat = 1\n[Values]\nGrouping = _\n", 4, "Grouping cannot be '_'" },
        { "[Profile]\nFormat = 1\n[Sign]\nMode = both\n", 4, "Mode cannot be 'both'" },
        { "[Profile]\nFormat = 1\n[Sign]\nInvert = maybe\n", 4, "Invert cannot be 'maybe'" },
        { "[Profile]\nFormat = 1\n[Account]\nType = Invst\n", 4, "Type cannot be 'Invst'" },
        { "[Profile]\nFormat = 1\n[Account]\nSplitBy = Date\n", 4, "SplitBy cannot be 'Date'" },
        { "[Profile]\nFormat = 1\n[Filter]\nKeep = COMPLETED\n", 4, "Keep cannot be 'COMPLETED'" },
        { "[Profile]\nFormat = 1\n[Rows]\nOnBadRow = ignore\n", 4, "OnBadRow cannot be 'ignore'" },
        { "[Profile]\nFormat = 1\n[Profile]\nMatchFile = |\n", 4, "MatchFile cannot be '|'" },
    };
    for (const TErrorCase &c : cases) {
        SCOPED_TRACE(c.Text);
        const TCsvProblem problem = refused(QString::fromUtf8(c.Text));
        // File holds only the name, without the directory given to Parse.
        EXPECT_EQ(problem.File, QStringLiteral("Bank.csvmap"));
        EXPECT_EQ(problem.Line, c.Line);
        EXPECT_EQ(problem.Reason, QString::fromUtf8(c.Reason));
    }
}

TEST(CsvProfileTest, ABadPatternIsRefusedWithTheExpressionsComplaint)
{
    // Every key that takes a regular expression refuses an invalid one on its own line, 4 here.
    // The reason includes the expression's own complaint, so only the fixed phrase is checked.
    for (const char *line : { "[Read]\nSkipRow = (unclosed", "[Read]\nHeader = find [a-", "[Read]\nEnd = *x",
             "[Account]\nNumber = preamble (x" }) {
        SCOPED_TRACE(line);
        const TCsvProblem problem = refused(QStringLiteral("[Profile]\nFormat = 1\n") + QLatin1StringView(line));
        EXPECT_EQ(problem.Line, 4);
        EXPECT_TRUE(problem.Reason.contains(QStringLiteral("is not a valid regular expression")))
            << problem.Reason.toStdString();
    }
}

TEST(CsvProfileTest, TheMessageNamesFileAndLine)
{
    // Text() joins the file name, ", line N" and the reason. When Line is 0 the line part is left
    // out.
    EXPECT_EQ(refused(QStringLiteral("[Profile]\nFormat = 1\n[Sign]\nMode = x\n")).Text(),
        QStringLiteral("Bank.csvmap, line 4: Mode cannot be 'x'"));
    EXPECT_EQ(refused(QStringLiteral("[Profile]\n")).Text(),
        QStringLiteral("Bank.csvmap: Format = 1 is missing in [Profile]"));
}

TEST(CsvProfileTest, AMissingFileCannotBeRead)
{
    TCsvProfile profile;
    TCsvProblem problem;
    // A path that cannot be opened is reported with the file's name only, and no line.
    EXPECT_FALSE(TCsvProfileParser::ParseFile(QStringLiteral("/nonexistent/Gone.csvmap"), profile, problem));
    EXPECT_EQ(problem.Text(), QStringLiteral("Gone.csvmap: the file cannot be read"));
}

} // namespace
