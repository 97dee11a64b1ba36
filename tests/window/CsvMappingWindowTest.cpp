/*
 * Tests the CSV mapping window. There the user picks which columns of an unknown statement give
 * date, amount, payee and memo, watches a live preview, and saves the choices as a profile file.
 * The fixture provides a name dialog that records proposals and returns a set answer, a recording
 * user interface for confirmations, scoped date and text helpers, and a temporary profile folder.
 * It also removes accounts a test added to the registry. Tests drive the window only through named
 * controls: they set combos, check boxes and line edits, then read the preview table, the problem
 * label and the save button. Saved profiles are parsed back and run through TCSVReader to show
 * that they read what the preview showed.
 */
#include "workspace/TRecordingUserInterface.h"

#include "helpers/TScopedDateHelper.h"
#include "localisation/TScopedTranslatableTexts.h"
#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"
#include "model/AccountRegistry.h"
#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"
#include "readers/TCSVReader.h"
#include "readers/TCsvProfileParser.h"
#include "window/TfmCsvMapping.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A savings bank's export whose header no built-in profile knows: account lines above the
// header, closing lines after a blank line.
const QByteArray Statement
    = "\"Kontoumsaetze\";\"DE12 3456\"\n\"Zeitraum\";\"01.02.2024 - 29.02.2024\"\n\n"
      "\"Tag\";\"Wert\";\"Art\";\"Zweck\";\"Gegenseite\";\"Summe\";\"Waehrung\"\n"
      "\"01.02.2024\";\"01.02.2024\";\"LASTSCHRIFT\";\"Strom Februar\";\"Stadtwerke\";"
      "\"-1.000,00\";\"EUR\"\n"
      "\"14.02.2024\";\"15.02.2024\";\"GUTSCHRIFT\";\"Gehalt Februar\";\"Mueller GmbH\";"
      "\"2.345,67\";\"EUR\"\n"
      "\"20.02.2024\";\"20.02.2024\";\"KARTENZAHLUNG\";\"Einkauf\";\"Baeckerei\";\"-4,50\";\"EUR\"\n"
      "\n\"Alter Kontostand\";\"3.000,00 EUR\"\n";

// A Dutch current account's export: amounts without signs, the "Af Bij" column says which way
// the money went.
const QByteArray DutchStatement
    = "\"Datum\",\"Naam / Omschrijving\",\"Rekening\",\"Tegenrekening\",\"Code\",\"Af Bij\",\"Bedrag (EUR)\","
      "\"MutatieSoort\",\"Mededelingen\"\n"
      "\"20240201\",\"Albert Heijn 1234\",\"NL01INGB0001234567\",\"\",\"BA\",\"Af\",\"23,45\",\"Betaalautomaat\","
      "\"Pasvolgnr:001 01-02-2024\"\n"
      "\"20240225\",\"Werkgever BV\",\"NL01INGB0001234567\",\"NL02RABO0123456789\",\"GT\",\"Bij\",\"2100,00\","
      "\"Online bankieren\",\"Salaris februari\"\n"
      "\"20240228\",\"Hypotheek\",\"NL01INGB0001234567\",\"NL03ABNA0987654321\",\"IC\",\"af\",\"950,00\","
      "\"Incasso\",\"Termijn maart\"\n";

// Returns Answer for every request and records each proposal. Answer is empty, read by the window
// as a cancel, until a test sets it.
class TAnsweringNameDialog : public ICsvProfileNameDialog
{
public:
    std::optional<QString> AskProfileName(QWidget *, const QString &proposal) override
    {
        Proposals << proposal;
        return Answer;
    }

    std::optional<QString> Answer;
    QStringList Proposals;
};

class CsvMappingWindowTest : public ::testing::Test
{
protected:
    // Each pass deletes the last account, and the loop ends only when the list is back to its size
    // from before the test. So deleting an account must take it off the list.
    ~CsvMappingWindowTest() override
    {
        const std::list<TParsedAccount *> &accounts = AccountRegistry().Accounts();
        while (accounts.size() > FAccountsBefore)
            delete accounts.back();
    }

    template <typename T> static T *control(const QWidget &window, const char *name)
    {
        T *found = window.findChild<T *>(QLatin1StringView(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Selects an item by its visible text. A missing item ends only this helper through ASSERT,
    // and the calling test goes on.
    static void choose(const QWidget &window, const char *box, const QString &item)
    {
        auto *combo = control<QComboBox>(window, box);
        const int index = combo->findText(item);
        ASSERT_GE(index, 0) << box << " has no " << item.toStdString();
        combo->setCurrentIndex(index);
    }

    // The choices that read the statement.
    static void chooseAll(const QWidget &window)
    {
        choose(window, "cbDate", QStringLiteral("Tag"));
        choose(window, "cbDateFormat", QStringLiteral("dd.MM.yyyy"));
        choose(window, "cbAmount", QStringLiteral("Summe"));
        choose(window, "cbDecimalMark", QStringLiteral(","));
        choose(window, "cbPayee", QStringLiteral("Gegenseite"));
        choose(window, "cbMemo", QStringLiteral("Zweck"));
        // The end rule stops reading at the blank line above the closing balance line.
        control<QCheckBox>(window, "ckEndAtBlank")->setChecked(true);
    }

    // The Dutch statement's choices up to its sign mode.
    static void chooseDutch(const QWidget &window)
    {
        choose(window, "cbDate", QStringLiteral("Datum"));
        choose(window, "cbDateFormat", QStringLiteral("yyyyMMdd"));
        choose(window, "cbAmount", QStringLiteral("Bedrag (EUR)"));
        choose(window, "cbDecimalMark", QStringLiteral(","));
        choose(window, "cbPayee", QStringLiteral("Naam / Omschrijving"));
        choose(window, "cbMemo", QStringLiteral("Mededelingen"));
    }

    // Collects one preview column from top to bottom. Column 2 holds the amount as formatted for
    // display.
    static QStringList previewColumn(const QWidget &window, int column)
    {
        const auto *preview = control<QTableWidget>(window, "lvPreview");
        QStringList texts;
        for (int row = 0; row < preview->rowCount(); ++row)
            texts << preview->item(row, column)->text();
        return texts;
    }

    QTemporaryDir FFolder;
    TAnsweringNameDialog FNames;
    TScopedRecordingUserInterface FUserInterface;
    TScopedDateHelper FDates;
    TScopedTranslatableTexts FTexts;

private:
    // Taken when the fixture is built, before the test body adds any accounts.
    std::size_t FAccountsBefore = AccountRegistry().Accounts().size();
};

TEST_F(CsvMappingWindowTest, ThePreviewFollowsTheChoicesAndShowsTheFirstProblemInRed)
{
    TfmCsvMapping window(Statement, QStringLiteral("/downloads/umsatz.csv"), FFolder.path(), FNames);
    window.show();
    auto *preview = control<QTableWidget>(window, "lvPreview");
    auto *problem = control<QLabel>(window, "laProblem");
    auto *save = control<QPushButton>(window, "btSaveProfile");
    // Seven header columns plus one more item.
    EXPECT_EQ(control<QComboBox>(window, "cbPayee")->count(), 8);
    // Two lines and an empty one stand above the header the window found.
    EXPECT_EQ(control<QSpinBox>(window, "edSkipLines")->value(), 3);
    EXPECT_FALSE(save->isEnabled());
    // What to choose first, rather than a fault of the file.
    EXPECT_EQ(problem->text(), QStringLiteral("Choose a column for \"Date\"."));
    choose(window, "cbDate", QStringLiteral("Tag"));
    EXPECT_EQ(problem->text(), QStringLiteral("Choose a column for \"Amount\"."));

    chooseAll(window);
    ASSERT_EQ(preview->rowCount(), 3);
    EXPECT_EQ(preview->item(0, 0)->text(), QStringLiteral("5"));
    EXPECT_EQ(preview->item(0, 2)->text(), QStringLiteral("-1,000.00"));
    EXPECT_EQ(preview->item(1, 3)->text(), QStringLiteral("Mueller GmbH"));
    EXPECT_EQ(preview->item(1, 4)->text(), QStringLiteral("Gehalt Februar"));
    EXPECT_EQ(problem->text(), QStringLiteral("Every row shown can be read."));
    EXPECT_TRUE(save->isEnabled());

    choose(window, "cbDateFormat", QStringLiteral("MM/dd/yyyy"));
    EXPECT_EQ(problem->text(),
        QStringLiteral("row 5: '01.02.2024' is not a date in MM/dd/yyyy\n    "
                       "\"01.02.2024\";\"01.02.2024\";\"LASTSCHRIFT\";\"Strom Februar\";"
                       "\"Stadtwerke\";\"-1.000,00\";\"EUR\""));
    // A row that can't be read turns red, and column 5 carries its reason.
    EXPECT_EQ(preview->item(0, 0)->foreground().color(), QColor(0xC0, 0x10, 0x10));
    EXPECT_EQ(preview->item(0, 5)->text(), QStringLiteral("'01.02.2024' is not a date in MM/dd/yyyy"));
    EXPECT_FALSE(save->isEnabled());

    // Without the end rule the closing lines are rows that cannot be read.
    choose(window, "cbDateFormat", QStringLiteral("dd.MM.yyyy"));
    control<QCheckBox>(window, "ckEndAtBlank")->setChecked(false);
    EXPECT_TRUE(problem->text().startsWith(QStringLiteral("row 9: 'Alter Kontostand' is not a date in dd.MM.yyyy")))
        << problem->text().toStdString();
}

TEST_F(CsvMappingWindowTest, TheFirstProblemRowIsScrolledIntoSight)
{
    QByteArray longStatement = "Tag;Summe;Gegenseite\n";
    for (int day = 1; day <= 28; ++day)
        longStatement += QByteArray::number(day).rightJustified(2, '0') + ".02.2024;-1,00;Baeckerei\n";
    longStatement += "Kontostand;27,00;\n";
    TfmCsvMapping window(longStatement, QStringLiteral("/downloads/umsatz.csv"), FFolder.path(), FNames);
    window.show();
    choose(window, "cbDate", QStringLiteral("Tag"));
    choose(window, "cbDateFormat", QStringLiteral("dd.MM.yyyy"));
    choose(window, "cbAmount", QStringLiteral("Summe"));

    const auto *preview = control<QTableWidget>(window, "lvPreview");
    ASSERT_EQ(preview->rowCount(), 29);
    ASSERT_TRUE(control<QLabel>(window, "laProblem")->text().startsWith(QStringLiteral("row 30: 'Kontostand'")));
    EXPECT_TRUE(preview->viewport()->rect().intersects(preview->visualItemRect(preview->item(28, 0))));
}

TEST_F(CsvMappingWindowTest, SaveAsProfileWritesAProfileThatReadsTheStatement)
{
    TfmCsvMapping window(Statement, QStringLiteral("/downloads/umsatz.csv"), FFolder.path(), FNames);
    window.show();
    chooseAll(window);

    // Cancelling the name keeps the window open and writes nothing.
    QTest::mouseClick(control<QPushButton>(window, "btSaveProfile"), Qt::LeftButton);
    // The proposal is the file name without its folder and extension.
    EXPECT_EQ(FNames.Proposals, QStringList { QStringLiteral("umsatz") });
    EXPECT_TRUE(window.isVisible());
    // A cancel writes nothing into the profile folder.
    EXPECT_TRUE(QDir(FFolder.path()).isEmpty());

    FNames.Answer = QStringLiteral("Meine Sparkasse");
    QTest::mouseClick(control<QPushButton>(window, "btSaveProfile"), Qt::LeftButton);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(window.SavedProfileName(), QStringLiteral("Meine Sparkasse"));

    TCsvProfile profile;
    TCsvProblem problem;
    ASSERT_TRUE(
        TCsvProfileParser::ParseFile(FFolder.filePath(QStringLiteral("Meine Sparkasse.csvmap")), profile, problem))
        << problem.Text().toStdString();
    // The file's header joined by its ';' separator, with '*' at the end.
    EXPECT_EQ(profile.MatchHeader, QStringLiteral("Tag;Wert;Art;Zweck;Gegenseite;Summe;Waehrung*"));
    std::vector<TParsedTransaction *> read;
    const TCsvReadResult result
        = TCSVReader::Read(Statement, profile, nullptr, [&read](TParsedTransaction *t) { read.push_back(t); });
    ASSERT_TRUE(result.Succeeded()) << result.FailureText().toStdString();
    ASSERT_EQ(read.size(), 3U);
    EXPECT_DOUBLE_EQ(read[1]->Amount(), 2345.67);
    EXPECT_EQ(read[2]->Payee(), QStringLiteral("Baeckerei"));
}

TEST_F(CsvMappingWindowTest, AColumnSayingInOrOutSignsTheAmounts)
{
    TfmCsvMapping window(DutchStatement, QStringLiteral("/downloads/NL01INGB0001234567.csv"), FFolder.path(), FNames);
    window.show();
    auto *indicator = control<QComboBox>(window, "cbIndicator");
    auto *outWhen = control<QLineEdit>(window, "edOutWhen");
    auto *inWhen = control<QLineEdit>(window, "edInWhen");
    auto *problem = control<QLabel>(window, "laProblem");
    auto *save = control<QPushButton>(window, "btSaveProfile");
    EXPECT_FALSE(indicator->isVisible());
    chooseDutch(window);
    // Without a sign mode, the amounts keep the unsigned values from the file.
    EXPECT_EQ(previewColumn(window, 2),
        (QStringList { QStringLiteral("23.45"), QStringLiteral("2,100.00"), QStringLiteral("950.00") }));

    // The column whose values are plainly in and out words is taken, with its words.
    choose(window, "cbSignMode", QStringLiteral("a column says in or out"));
    EXPECT_TRUE(indicator->isVisible());
    EXPECT_FALSE(control<QComboBox>(window, "cbIn")->isVisible());
    // The third row says 'af' in lower case and still counts as out, giving -950.00.
    EXPECT_EQ(indicator->currentText(), QStringLiteral("Af Bij"));
    EXPECT_EQ(outWhen->text(), QStringLiteral("Af"));
    EXPECT_EQ(inWhen->text(), QStringLiteral("Bij"));
    EXPECT_EQ(previewColumn(window, 2),
        (QStringList { QStringLiteral("-23.45"), QStringLiteral("2,100.00"), QStringLiteral("-950.00") }));
    EXPECT_EQ(problem->text(), QStringLiteral("Every row shown can be read."));
    EXPECT_TRUE(save->isEnabled());

    // A value in neither list is a row that cannot be read.
    inWhen->setText(QStringLiteral("Credit | C"));
    EXPECT_EQ(problem->text(),
        QStringLiteral("row 3: 'Bij' is in neither OutWhen nor InWhen\n    "
                       "\"20240225\",\"Werkgever BV\",\"NL01INGB0001234567\",\"NL02RABO0123456789\",\"GT\","
                       "\"Bij\",\"2100,00\",\"Online bankieren\",\"Salaris februari\""));
    EXPECT_EQ(control<QTableWidget>(window, "lvPreview")->item(1, 0)->foreground().color(), QColor(0xC0, 0x10, 0x10));
    EXPECT_FALSE(save->isEnabled());
    // A column of other values leaves the words as they are.
    choose(window, "cbIndicator", QStringLiteral("Code"));
    EXPECT_EQ(inWhen->text(), QStringLiteral("Credit | C"));
    EXPECT_TRUE(problem->text().startsWith(QStringLiteral("row 2: 'BA' is in neither OutWhen nor InWhen")))
        << problem->text().toStdString();
    choose(window, "cbIndicator", QStringLiteral("Af Bij"));
    EXPECT_EQ(inWhen->text(), QStringLiteral("Bij"));
    EXPECT_TRUE(save->isEnabled());
}

TEST_F(CsvMappingWindowTest, AProfileSavedInIndicatorModeReadsTheSameTransactions)
{
    TfmCsvMapping window(DutchStatement, QStringLiteral("/downloads/NL01INGB0001234567.csv"), FFolder.path(), FNames);
    window.show();
    chooseDutch(window);
    choose(window, "cbSignMode", QStringLiteral("a column says in or out"));
    const QStringList shownAmounts = previewColumn(window, 2);

    // A profile of that name is replaced only when the user says Yes.
    const QString path = FFolder.filePath(QStringLiteral("ING.csvmap"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("# mine\n");
    }
    FNames.Answer = QStringLiteral("ING");
    // The first confirmation is answered No, so the window stays open and the old file keeps its
    // bytes.
    FUserInterface.Recorded().Answer = TMessageResult::No;
    QTest::mouseClick(control<QPushButton>(window, "btSaveProfile"), Qt::LeftButton);
    ASSERT_EQ(FUserInterface.Recorded().Messages.size(), 1U);
    // The question's default button is No.
    EXPECT_EQ(FUserInterface.Recorded().Messages.front().DefaultButton, TMessageResult::No);
    EXPECT_NE(window.result(), QDialog::Accepted);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("# mine\n"));
    saved.close();

    FUserInterface.Recorded().Answer = TMessageResult::Yes;
    QTest::mouseClick(control<QPushButton>(window, "btSaveProfile"), Qt::LeftButton);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(saved.readAll());
    // The saved file names the indicator column, the mode and both word lists.
    for (const char *line : { "Indicator = Af Bij", "Mode = indicator", "OutWhen = Af", "InWhen = Bij" })
        EXPECT_TRUE(text.contains(QLatin1StringView(line))) << line << "\n" << text.toStdString();

    TCsvProfile profile;
    TCsvProblem problem;
    ASSERT_TRUE(TCsvProfileParser::ParseFile(path, profile, problem)) << problem.Text().toStdString();
    std::vector<TParsedTransaction *> read;
    const TCsvReadResult result
        = TCSVReader::Read(DutchStatement, profile, nullptr, [&read](TParsedTransaction *t) { read.push_back(t); });
    ASSERT_TRUE(result.Succeeded()) << result.FailureText().toStdString();
    ASSERT_EQ(read.size(), 3U);
    // Each read amount is formatted with the default locale and two decimals, so it can be
    // compared with the preview's strings.
    const QLocale locale;
    QStringList readAmounts;
    for (const TParsedTransaction *transaction : read)
        readAmounts << locale.toString(transaction->Amount(), 'f', 2);
    EXPECT_EQ(readAmounts, shownAmounts);
    EXPECT_EQ(read[1]->Payee(), QStringLiteral("Werkgever BV"));
    EXPECT_EQ(read[1]->Memo(), QStringLiteral("Salaris februari"));
}

// The window in English and in German, drawn offscreen into the build folder to be looked at.
TEST_F(CsvMappingWindowTest, DrawsInEnglishAndGerman)
{
    for (const char *language : { "en", "de" }) {
        if (QLatin1StringView(language) == QLatin1StringView("de")) {
            // The German texts of the window, as a translator would give them.
            const std::pair<quint16, const char *> german[] = {
                { 19340, "CSV-Zuordnung: %1" },
                { 19341, "Zeilen der Datei" },
                { 19342, "Zeilen über der Kopfzeile" },
                { 19343, "Datum" },
                { 19344, "Betrag" },
                { 19345, "Eingang" },
                { 19346, "Ausgang" },
                { 19347, "Empfänger" },
                { 19348, "Verwendungszweck" },
                { 19349, "Datumsformat" },
                { 19350, "Dezimalzeichen" },
                { 19351, "Beträge" },
                { 19352, "eine Spalte mit Vorzeichen" },
                { 19353, "Ein- und Ausgänge in zwei Spalten" },
                { 19354, "Zeilen, wie sie gelesen werden" },
                { 19355, "Zeile" },
                { 19357, "Als Profil speichern" },
                { 19358, "Abbrechen" },
                { 19360, "Alle gezeigten Zeilen können gelesen werden." },
                { 19361, "automatisch" },
                { 19362, "Die Daten enden an der ersten leeren Zeile" },
                { 19312, "'%1' ist kein Datum im Format %2" },
                { 19316, "Zeile %1: %2\n    %3" },
                { 19315, "'%1' steht weder in OutWhen noch in InWhen" },
                { 19363, "eine Spalte sagt, ob Eingang oder Ausgang" },
                { 19364, "Spalte Eingang/Ausgang" },
                { 19365, "Ausgang, wenn dort steht" },
                { 19366, "Eingang, wenn dort steht" },
                { 19367, "Werte, durch | getrennt" },
            };
            // Each text replaces the one under its key in the TfmMain section. English runs first,
            // so it is drawn before any German text is assigned.
            for (const auto &[key, value] : german)
                TTranslatableTexts::Assign(u"TfmMain", key, QString::fromUtf8(value));
        }
        TfmCsvMapping window(Statement, QStringLiteral("/downloads/umsatz.csv"), FFolder.path(), FNames);
        window.show();
        chooseAll(window);
        // The closing lines show as the first row that cannot be read.
        control<QCheckBox>(window, "ckEndAtBlank")->setChecked(false);
        // grab renders the window offscreen. The images are saved relative to the working
        // directory.
        const QImage image = window.grab().toImage();
        EXPECT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(QStringLiteral("csv-mapping-%1.png").arg(QLatin1StringView(language))));
        if (QLatin1StringView(language) == QLatin1StringView("de")) {
            EXPECT_EQ(window.windowTitle(), QStringLiteral("CSV-Zuordnung: umsatz.csv"));
        }

        // The choices of amounts whose sign a column gives, with a row that says neither.
        TfmCsvMapping dutch(DutchStatement, QStringLiteral("/downloads/ing.csv"), FFolder.path(), FNames);
        dutch.show();
        chooseDutch(dutch);
        // The sign mode is chosen by its translated text, so the same call works in both
        // languages.
        choose(dutch, "cbSignMode", TTranslatableTexts::Text(TextIds::CsvMappingIndicatorMode));
        // An empty in-list leaves the 'Bij' row in neither list, so the drawing shows a failing
        // row.
        control<QLineEdit>(dutch, "edInWhen")->clear();
        EXPECT_TRUE(dutch.grab().toImage().save(
            QStringLiteral("csv-mapping-indicator-%1.png").arg(QLatin1StringView(language))));
    }
}

} // namespace
