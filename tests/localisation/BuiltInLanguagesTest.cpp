/*
 * Checks the language files bundled with the program. Each file is fetched by code through
 * TMorvaneTranslator, split into sections by TLanguageFileContent and into key/value pairs by
 * TLanguageLine. The results are gathered into a lower-cased section → key → value map, with a
 * list of problems kept beside it. A parameterised test compares every bundled language with
 * English: the same sections and keys, the same placeholders in each text, exactly one '&'
 * wherever English has one, and no empty text where English has a text. A second test rebuilds the
 * expected English file from the program's built-in texts plus the EnglishTexts table and demands
 * an exact match.
 */
#include "localisation/TLanguageFileContent.h"
#include "localisation/TLanguageLine.h"
#include "localisation/TMorvaneTranslator.h"
#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>

namespace {

// Section name (lower case) -> key -> value.
using TTexts = std::map<QString, std::map<quint16, QString>>;

// The result of ParseBuiltIn. Texts holds whatever parsed, and Problems collects every complaint,
// so one run reports all faults in a file instead of stopping at the first.
struct TParsedLanguage
{
    TTexts Texts;
    QStringList Problems;
};

// Returns empty Texts and the single problem "no resource" when the translator gives no lines for
// the code. Otherwise every section and line is still read after a problem, so Texts is as
// complete as the file allows.
TParsedLanguage ParseBuiltIn(const QString &code)
{
    TParsedLanguage parsed;
    const TMorvaneTranslator translator(QStringLiteral("Vantelo"));
    const auto lines = translator.GetLanguageFile(code);
    if (!lines) {
        parsed.Problems.append(QStringLiteral("no resource"));
        return parsed;
    }
    const TLanguageFileContent content = TLanguageFileContent::Parse(*lines);
    for (const auto &section : content.Sections()) {
        // Sections are keyed by lower-case name, so "[TfmMain]" and "[tfmmain]" land in one map. A
        // map that is already non-empty there means the name came before with lines, which is
        // reported as "section twice".
        auto &texts = parsed.Texts[section.Name.toLower()];
        if (!texts.empty())
            parsed.Problems.append(QStringLiteral("section twice: ") + section.Name);
        for (const QString &line : section.Lines) {
            const TLanguageLine parsedLine = TLanguageLine::Parse(line);
            // TLanguageLine::Parse gives key 0 for a line it cannot read: no '=', a key that is
            // not a number, or a key past 32 bits. That includes a blanks-only line, so even such
            // a line inside a section is a problem here. emplace returns false for a key already
            // present; that line is reported and the first value stays.
            if (parsedLine.Key == 0 || !texts.emplace(parsedLine.Key, parsedLine.Value).second)
                parsed.Problems.append(QStringLiteral("bad or repeated line: ") + line);
        }
    }
    return parsed;
}

// Returns the placeholder tokens of a text, sorted, so that order does not matter. The pattern
// takes '%' followed by s, d or a digit 1–9. Example: "unknown key %1 in section '%2'" gives
// ["%1", "%2"], and a translation that writes '%2' before '%1' gives the same list.
QStringList Placeholders(const QString &text)
{
    // A translation may put numbered placeholders in another order.
    static const QRegularExpression placeholder(QStringLiteral("%[sd1-9]"));
    QStringList found;
    for (const auto &match : placeholder.globalMatch(text))
        found.append(match.captured());
    found.sort();
    return found;
}

// Empty fixture; it exists only so that TEST_P can take the language code as a QString parameter.
class BuiltInLanguageTest : public ::testing::TestWithParam<QString>
{
};

// "en" is one of the parameters as well, so English is also compared with itself; that still
// reports its own parse problems.
TEST_P(BuiltInLanguageTest, HasEveryTextOfEnglishWithItsPlaceholders)
{
    const TParsedLanguage english = ParseBuiltIn(QStringLiteral("en"));
    const TParsedLanguage language = ParseBuiltIn(GetParam());
    // EXPECT rather than ASSERT, so the key comparison below still runs and shows which keys a
    // faulty file lost.
    EXPECT_TRUE(language.Problems.isEmpty()) << language.Problems.join(u'\n').toStdString();

    // Only key lists are compared first. A missing or extra key then shows as a readable vector
    // difference instead of an exception from the at() calls further down.
    std::map<QString, std::vector<quint16>> englishKeys;
    std::map<QString, std::vector<quint16>> languageKeys;
    for (const auto &[section, texts] : english.Texts)
        for (const auto &[key, value] : texts)
            englishKeys[section].push_back(key);
    for (const auto &[section, texts] : language.Texts)
        for (const auto &[key, value] : texts)
            languageKeys[section].push_back(key);
    // std::map iterates keys in ascending order, so equal maps mean the same sections holding the
    // same keys. On failure ASSERT ends the test, which keeps at() below from throwing on an
    // absent section or key.
    ASSERT_EQ(languageKeys, englishKeys);

    for (const auto &[section, texts] : english.Texts) {
        for (const auto &[key, englishText] : texts) {
            const QString &text = language.Texts.at(section).at(key);
            // Message attached to every check of this text, e.g. "tfmmain/10011 Select &All" for
            // German's 10011.
            const std::string where = (section + u'/' + QString::number(key) + u' ' + text).toStdString();
            EXPECT_EQ(Placeholders(text), Placeholders(englishText)) << where;
            // '&' is only checked when English has one: the translation must then have exactly
            // one. Zero or two both fail. English texts without '&' put no limit on the
            // translation.
            if (englishText.contains(u'&')) {
                EXPECT_EQ(text.count(u'&'), 1) << where;
            }
            // An empty English text, such as credits key 2, may stay empty in a translation; any
            // other text must not be empty.
            if (!englishText.isEmpty()) {
                EXPECT_FALSE(text.isEmpty()) << where;
            }
        }
    }
}

// Instance names drop '-', because test names may hold only letters, digits and '_'; "en-ca"
// becomes "enca".
INSTANTIATE_TEST_SUITE_P(Languages, BuiltInLanguageTest,
    ::testing::Values(QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("en-ca"), QStringLiteral("es"),
        QStringLiteral("fr"), QStringLiteral("it"), QStringLiteral("pl"), QStringLiteral("pt"), QStringLiteral("ru"),
        QStringLiteral("uk")),
    [](const ::testing::TestParamInfo<QString> &info) { return QString(info.param).remove(u'-').toStdString(); });

// One expected line of the English file. Section is written in header case and lower-cased before
// comparing; the pointers refer to UTF-16 literals with static storage.
struct TEnglishText
{
    const char16_t *Section;
    quint16 Key;
    const char16_t *Text;
};

// The English texts of the file that differ from the program's built-in ones, or that the
// windows take as control captions.
const TEnglishText EnglishTexts[] = {
    { u"credits", 1, u"Vantelo team" },
    { u"credits", 2, u"" },
    { u"TfmMain", 10003, u"Browse" },
    { u"TfmMain", 10011, u"Select &All" },
    { u"TfmMain", 10015, u"Transactions" },
    { u"TfmMain", 10016, u"Source" },
    { u"TfmMain", 10017, u"Row #" },
    { u"TfmMain", 10018, u"Account Name" },
    { u"TfmMain", 10019, u"Date" },
    { u"TfmMain", 10022, u"Amount" },
    { u"TfmMain", 10029, u"File" },
    { u"TfmMain", 10030, u"Load..." },
    { u"TfmMain", 10031, u"Convert..." },
    { u"TfmMain", 10032, u"Exit" },
    { u"TfmMain", 10036, u"Language" },
    { u"TfmMain", 10037, u"Add/Edit Translation..." },
    { u"TfmMain", 10038, u"Help" },
    { u"TfmMain", 10039, u"About" },
    { u"TfmMain", 10040, u"Online Help" },
    { u"TfmMain", 10043, u"Select a file with transactions" },
    { u"TfmMain", 10044, u"Save data to..." },
    { u"TfmMain", 10045, u"The application is up to date" },
    { u"TfmMain", 10046, u"Check for updates..." },
    { u"TfmMain", 10047, u"Updates are not available at this moment" },
    { u"TfmMain", 10048, u"Submit selected translation" },
    { u"TfmMain", 10062, u"Doc #" },
    { u"TfmMain", 10063, u"Cannot save to this file" },
    { u"TfmMain", 10064, u"Record Type" },
    { u"TfmMain", 10066, u"All Files" },
    { u"TfmMain", 10070, u"Account Type" },
    { u"TfmMain", 10073, u"Memo" },
    { u"TfmMain", 10074, u"Cleared" },
    { u"TfmMain", 10075, u"Address" },
    { u"TfmMain", 10076, u"Category" },
    { u"TfmMain", 10077, u"Reimburse" },
    { u"TfmMain", 10078, u"Investment Action" },
    { u"TfmMain", 10079, u"Security Name" },
    { u"TfmMain", 10080, u"Price" },
    { u"TfmMain", 10081, u"Quantity of Shares" },
    { u"TfmMain", 10082, u"Commission" },
    { u"TfmMain", 10084, u"Open after conversion" },
    { u"TfmMain", 10101, u"Raw View" },
    { u"TfmMain", 10205, u"Change + / -" },
    { u"TfmMain", 10211, u"Type a file name here or browse and load..." },
    { u"TfmMain", 10411, u"Payee Mapping" },
    { u"TfmMain", 10412, u"Target" },
    { u"TfmMain", 10414, u"Decimals" },
    { u"TfmMain", 10415, u"Dot" },
    { u"TfmMain", 10416, u"Comma" },
    { u"TfmMain", 10417, u"Amounts" },
    { u"TfmMain", 10418, u"Shares" },
    { u"TfmMain", 10424, u"Deposit" },
    { u"TfmMain", 10425, u"Withdrawal" },
    { u"TfmMain", 10426, u"Name" },
    { u"TfmMain", 10428, u"Split 1" },
    { u"TfmMain", 10429, u"Split 2" },
    { u"TfmMain", 10430, u"Split 3" },
    { u"TfmMain", 10431, u"Split 4" },
    { u"TfmMain", 10436, u"Convert" },
    { u"TfmMain", 10437, u"Open Mapping Folder" },
    { u"TfmMain", 10439,
        u"Use Change + / - to reverse amount signs for whole file. Useful for credit card files with positive amounts "
        u"for "
        u"expenses" },
    { u"TfmMain", 10440,
        u"Account Type is important as the account type from your file is used to show you existing accounts" },
    { u"TfmMain", 10442,
        u"Account Name on the QIF file must match the account name in the accounting software. Check the tutorial for "
        u"all details." },
    { u"TfmMain", 10447,
        u"To set imported transactions as cleared, use the \"Mark All Transactions as cleared\" checkbox." },
    { u"TfmMain", 10449,
        u"Quicken expects date format as MM/DD'YYYY, regardless of your system settings, and other software may expect "
        u"your system date format." },
    { u"TfmMain", 10454, u"For non-Latin characters, use Encoding to save the file in expected codepage." },
    { u"TfmMain", 10459,
        u"Set \"Open after conversion\" to open application handling converted files to start import right after the "
        u"conversion." },
    { u"TfmMain", 10460,
        u"Accounting software has different expectations for the same format. Choose correct application before "
        u"converting." },
    { u"TfmMain", 10461,
        u"Hover your mouse over things that are not clear. Visit Help page to see a brief introduction about how the "
        u"process works" },
    { u"TfmSelfUpdate", TextIds::SelfUpdateCaption.Key, u"Auto Update" },
    { u"TfmSelfUpdate", TextIds::SelfUpdateVersionLine.Key, u"New version %s is available!" },
    { u"TfmSelfUpdate", TextIds::SelfUpdateDetails.Key, u"Details" },
    { u"TfmSelfUpdate", TextIds::CaptionUpdateNow.Key, u"Update Now" },
    { u"TfmSelfUpdate", TextIds::CaptionLater.Key, u"Later" },
    { u"TfmSelfTranslate", 32001, u"Translate yourself! (Thank you in advance!)" },
    { u"TfmSelfTranslate", 32002, u"Create New Translation" },
    { u"TfmSelfTranslate", 32003, u"Edit Existing Translation" },
    { u"TfmSelfTranslate", 32005, u"Translation" },
    { u"TfmSelfTranslate", 32007, u"Load" },
    { u"TfmSelfTranslate", 32008, u"Original" },
    { u"TfmSelfTranslate", 32009, u"Translation" },
    { u"TfmSelfTranslate", 32010, u"Save" },
    { u"TfmSelfTranslate", 32011, u"Could not save the language file. Please select another location" },
    { u"TfmSelfTranslate", 32012, u"Received response:" },
    { u"TfmSelfTranslate", 32013, u"Unable to send the file. Please send us the file by email (%s)" },
    { u"TfmSelfTranslate", 32014,
        u"Would you like to send the language file to us to be included on the official release?" },
    { u"TfmSelfTranslate", 32020, u"Close" },
    { u"TfmSelfTranslate", 32021, u"The translations you typed are not saved. Close the editor and lose them?" },
    // A line with a "[" would be a section header: the file words these without one.
    { u"TfmMain", TextIds::CsvUnknownSection.Key, u"unknown section '%1'" },
    { u"TfmMain", TextIds::CsvUnknownKey.Key, u"unknown key %1 in section '%2'" },
    { u"TfmMain", TextIds::CsvNotKeyValue.Key, u"neither a section header, a key = value nor a # comment" },
    { u"TfmMain", TextIds::CsvKeyOutsideSection.Key, u"%1 stands before the first section header" },
    { u"TfmMain", TextIds::CsvNoFormat.Key, u"Format = 1 is missing in section Profile" },
};

// Every other line of the English file is a built-in text in the program's own words, a line
// break written as "\n".
TEST(EnglishLanguage, CarriesExactlyTheProgramsEnglishTexts)
{
    // The English file parsed exactly as the per-language test parses it. Its Problems are not
    // checked here; the map comparison below catches lost lines.
    const TParsedLanguage english = ParseBuiltIn(QStringLiteral("en"));
    TTexts expected;
    // Starts from every id the program can translate, with the section lower-cased to match
    // ParseBuiltIn. A line break in a built-in text is stored as the two characters backslash and
    // n, because the file holds one text per line.
    for (const TTextId &id : TTranslatableTexts::Ids())
        expected[id.Section.toString().toLower()][id.Key]
            = TTranslatableTexts::BuiltInText(id).replace(u'\n', QStringLiteral("\\n"));
    // The table is applied after the built-in texts, so it wins for keys in both and adds keys the
    // program has no built-in text for.
    for (const TEnglishText &text : EnglishTexts)
        expected[QString::fromUtf16(text.Section).toLower()][text.Key] = QString::fromUtf16(text.Text);
    // Exact equality of whole maps: an extra key in the file, a missing key or one differing
    // character all fail.
    EXPECT_EQ(english.Texts, expected);
}

} // namespace
