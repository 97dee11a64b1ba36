#include "TestPaths.h"
#include "settings/SettingsTestFiles.h"
#include "settings/TTemporaryHome.h"
#include "workspace/TRecordingUserInterface.h"

#include "localisation/TLanguageLine.h"
#include "localisation/TMorvaneTranslator.h"
#include "localisation/TScopedTranslatableTexts.h"
#include "localisation/TTranslatableTexts.h"
#include "localisation/Translator.h"
#include "window/TConverterFirstNotice.h"
#include "window/TNoMainWindowDialogs.h"
#include "window/TfmAbout.h"
#include "window/TfmCsvMapping.h"
#include "window/TfmMain.h"
#include "window/TfmSelfTranslate.h"
#include "window/TfmSelfUpdate.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

class TNoProfileNames final : public ICsvProfileNameDialog
{
public:
    std::optional<QString> AskProfileName(QWidget *, const QString &) override { return std::nullopt; }
};

// Where a text shows (the window, the control's path of names and what of the control it is)
// and the text.
using TShownTexts = std::map<QString, QString>;

// Controls that show the user's data or names that no language changes, not captions: the
// default account name, language names, the lines of a CSV file and the column names it has.
const std::set<QString> DataControls { QStringLiteral("edQIFAccountName"), QStringLiteral("cbLanguageLocale"),
    QStringLiteral("cbExistingLanguageLocale"), QStringLiteral("cbDate"), QStringLiteral("cbAmount"),
    QStringLiteral("cbIn"), QStringLiteral("cbOut"), QStringLiteral("cbIndicator"), QStringLiteral("cbPayee"),
    QStringLiteral("cbMemo") };

QString PathOf(const QObject *object, const QObject *root)
{
    QStringList path;
    for (; object && object != root; object = object->parent()) {
        QString step = object->objectName();
        if (step.isEmpty() && object->parent()) {
            // Unnamed parts of a control by their class and place among their siblings.
            const QObjectList siblings = object->parent()->children();
            step = QString::fromLatin1(object->metaObject()->className()) + u'#'
                + QString::number(siblings.indexOf(const_cast<QObject *>(object)));
        }
        path.prepend(step);
    }
    return path.join(u'/');
}

bool IsDataControl(const QWidget *widget, const QWidget *root)
{
    for (; widget && widget != root; widget = widget->parentWidget()) {
        if (DataControls.contains(widget->objectName()))
            return true;
    }
    return false;
}

void AddText(TShownTexts &texts, const QString &where, const QString &text)
{
    if (!text.trimmed().isEmpty())
        texts[where] = text;
}

// Every caption the window shows or can show: labels, buttons, group boxes, tabs, list items,
// menus and their entries, column captions, placeholders and the window's title.
TShownTexts ShownTexts(const QWidget &window)
{
    TShownTexts texts;
    const QString name = window.objectName();
    AddText(texts, name + QStringLiteral(":title"), window.windowTitle());
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        if (IsDataControl(widget, &window))
            continue;
        const QString where = name + u'/' + PathOf(widget, &window);
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            AddText(texts, where, label->text());
        else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            AddText(texts, where, button->text());
        else if (const auto *group = qobject_cast<const QGroupBox *>(widget))
            AddText(texts, where, group->title());
        else if (const auto *tabs = qobject_cast<const QTabBar *>(widget)) {
            for (int tab = 0; tab < tabs->count(); ++tab)
                AddText(texts, where + QStringLiteral(":tab") + QString::number(tab), tabs->tabText(tab));
        } else if (const auto *box = qobject_cast<const QComboBox *>(widget)) {
            for (int item = 0; item < box->count(); ++item)
                AddText(texts, where + QStringLiteral(":item") + QString::number(item), box->itemText(item));
        } else if (const auto *edit = qobject_cast<const QLineEdit *>(widget)) {
            AddText(texts, where + QStringLiteral(":placeholder"), edit->placeholderText());
        } else if (const auto *notice = qobject_cast<const QTextBrowser *>(widget)) {
            const QStringList lines = notice->toPlainText().split(u'\n');
            for (qsizetype line = 0; line < lines.size(); ++line)
                AddText(texts, where + QStringLiteral(":line") + QString::number(line), lines[line]);
        } else if (const auto *view = qobject_cast<const QAbstractItemView *>(widget); view && view->model()) {
            for (int column = 0; column < view->model()->columnCount(); ++column)
                AddText(texts, where + QStringLiteral(":column") + QString::number(column),
                    view->model()->headerData(column, Qt::Horizontal).toString());
        }
    }
    for (const QAction *action : window.findChildren<QAction *>()) {
        // The Language menu's entries name each language in itself.
        if (!action->data().isValid())
            AddText(texts, name + u'/' + PathOf(action, &window) + QStringLiteral(":action"), action->text());
    }
    for (const QMenu *menu : window.findChildren<QMenu *>())
        AddText(texts, name + u'/' + PathOf(menu, &window) + QStringLiteral(":menu"), menu->title());
    return texts;
}

const QString Checking = TestDataPath(QStringLiteral("workspace/checking.ofx"));
const QByteArray CsvStatement = "Buchungstag;Empfänger;Verwendungszweck;Betrag\n"
                                "01.03.2024;Stadtwerke;Abschlag März;-54,00\n";

// The windows of the program in one language, their texts, and every translatable text as the
// language leaves it.
struct TLanguageTexts
{
    TShownTexts Shown;
    std::map<QString, QString> Translatable;
};

TLanguageTexts TextsIn(const QString &language)
{
    const TTemporaryHome home;
    WriteWholeFile(home.Config() + QStringLiteral("/Halverd/Vantelo.ini"),
        "[main]\ninstalled=46000\nlanguage=" + language.toUtf8() + '\n');
    const TScopedTranslatableTexts builtIn;
    const TScopedRecordingUserInterface userInterface;
    TNoMainWindowDialogs dialogs;
    TNoProfileNames profileNames;

    TLanguageTexts texts;
    {
        // The main window applies the stored language to the texts of its section, which the
        // windows it opens read.
        TfmMain main({ Checking }, dialogs);
        main.show();
        QCoreApplication::processEvents();
        const TConverterFirstNotice notice(&main);
        const TfmAbout about(&main, QStringLiteral("Vantelo"), QStringLiteral("3.0.9.0"),
            QStringLiteral("https://vantelo.example"), 2008);
        const TfmCsvMapping mapping(CsvStatement, QStringLiteral("umsatz.csv"), home.Root(), profileNames, &main);
        const TfmSelfUpdate update(&main);
        const TfmSelfTranslate editor(
            Translator(), [](QWidget *, const TFileDialogRequest &) { return QString(); }, QStringLiteral("Vantelo"),
            QStringLiteral("3.0.9.0"), QStringLiteral("https://vantelo.example"), &main);
        for (const QWidget *window :
            std::initializer_list<const QWidget *> { &main, &notice, &about, &mapping, &update, &editor })
            texts.Shown.merge(ShownTexts(*window));
        for (const TTextId &id : TTranslatableTexts::Ids())
            texts.Translatable[id.Section.toString() + u'/' + QString::number(id.Key)] = TTranslatableTexts::Text(id);
    }
    Translator().SetLanguage(QStringLiteral("en"));
    return texts;
}

const TLanguageTexts &EnglishTexts()
{
    static const TLanguageTexts english = TextsIn(QStringLiteral("en"));
    return english;
}

// Texts that are the same in every language: codes and formats written in capitals and
// figures (QIF, MM/DD'YYYY, INTU.BID:), date patterns (dd.MM.yyyy), names of programs and
// makers, addresses.
bool IsLanguageFree(const QString &text)
{
    static const QRegularExpression lowerCase(QStringLiteral("\\p{Ll}"));
    static const QRegularExpression datePattern(QStringLiteral("^[dMy./ -]+$"));
    static const std::set<QString> names { QStringLiteral("Vantelo"), QStringLiteral("NetSuite"),
        QStringLiteral("Reckon"), QStringLiteral("AccountEdge"), QStringLiteral("Quicken Web Connect"),
        QStringLiteral("QuickBooks Web Connect"), QStringLiteral("Ok") };
    return !text.contains(lowerCase) || datePattern.match(text).hasMatch() || names.contains(text)
        || text.startsWith(QStringLiteral("Vantelo (")) || text.contains(QStringLiteral("://"))
        || text.startsWith(u'\u00A9');
}

// Words that each language writes as English does.
const std::map<QString, std::set<QString>> SameWords {
    { QStringLiteral("de"),
        { QStringLiteral("Bank"), QStringLiteral("Name"), QStringLiteral("Details"), QStringLiteral("Original"),
            QStringLiteral("Format:"), QStringLiteral("Version 3.0.9.0"), QStringLiteral("Version %1"),
            QStringLiteral("Problem") } },
    { QStringLiteral("es"), { QStringLiteral("Original") } },
    { QStringLiteral("fr"),
        { QStringLiteral("Source"), QStringLiteral("Date"), QStringLiteral("Original"),
            QStringLiteral("Version 3.0.9.0"), QStringLiteral("Version %1"), QStringLiteral("Commission"),
            QStringLiteral("Transactions") } },
    // Italian keeps "file" for a computer file.
    { QStringLiteral("it"), { QStringLiteral("&File") } },
    { QStringLiteral("pl"), { QStringLiteral("Bank"), QStringLiteral("Format:"), QStringLiteral("Problem") } },
    { QStringLiteral("pt"), { QStringLiteral("Original") } },
    { QStringLiteral("ru"), {} },
    { QStringLiteral("uk"), {} },
};

template <typename TMap> QStringList StillEnglish(const TMap &texts, const TMap &english, const QString &language)
{
    QStringList left;
    for (const auto &[where, text] : texts) {
        const auto found = english.find(where);
        if (found != english.end() && found->second == text && !IsLanguageFree(text)
            && !SameWords.at(language).contains(text))
            left << where + QStringLiteral(": ") + text;
    }
    return left;
}

class WindowLanguagesTest : public ::testing::TestWithParam<QString>
{
};

TEST_P(WindowLanguagesTest, NoTextStaysEnglish)
{
    const TLanguageTexts texts = TextsIn(GetParam());
    ASSERT_FALSE(texts.Shown.empty());
    EXPECT_EQ(StillEnglish(texts.Shown, EnglishTexts().Shown, GetParam()), QStringList());
    EXPECT_EQ(StillEnglish(texts.Translatable, EnglishTexts().Translatable, GetParam()), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowLanguagesTest,
    ::testing::Values(QStringLiteral("de"), QStringLiteral("es"), QStringLiteral("fr"), QStringLiteral("it"),
        QStringLiteral("pl"), QStringLiteral("pt"), QStringLiteral("ru"), QStringLiteral("uk")),
    [](const ::testing::TestParamInfo<QString> &info) { return info.param.toStdString(); });

// The texts of a built-in language file, whatever their keys.
QSet<QString> FileTexts(const QString &language)
{
    QSet<QString> texts;
    for (const QString &line :
        TMorvaneTranslator(QStringLiteral("Vantelo")).GetLanguageFile(language).value_or(QStringList()))
        texts.insert(TLanguageLine::Parse(line).Value);
    return texts;
}

// Canadian English shows the English texts, but for the few its file words its own way
// ("Cheque #").
TEST(WindowLanguages, CanadianEnglishShowsTheEnglishTexts)
{
    const TShownTexts canadian = TextsIn(QStringLiteral("en-ca")).Shown;
    const QSet<QString> ownWording = FileTexts(QStringLiteral("en-ca")) - FileTexts(QStringLiteral("en"));
    QStringList differing;
    for (const auto &[where, text] : canadian) {
        const auto english = EnglishTexts().Shown.find(where);
        if (english == EnglishTexts().Shown.end() || (english->second != text && !ownWording.contains(text)))
            differing << where + QStringLiteral(": ") + text;
    }
    EXPECT_EQ(differing, QStringList());
    EXPECT_EQ(canadian.size(), EnglishTexts().Shown.size());
}

// The main window of a language as the program opens it, at its designed size.
class TOpenMainWindow
{
public:
    explicit TOpenMainWindow(const QString &language)
    {
        WriteWholeFile(FHome.Config() + QStringLiteral("/Halverd/Vantelo.ini"),
            "[main]\ninstalled=46000\nlanguage=" + language.toUtf8() + '\n');
        FWindow = std::make_unique<TfmMain>(QStringList { Checking }, FDialogs);
        FWindow->show();
        QCoreApplication::processEvents();
    }
    ~TOpenMainWindow()
    {
        FWindow.reset();
        Translator().SetLanguage(QStringLiteral("en"));
    }
    TOpenMainWindow(const TOpenMainWindow &) = delete;
    TOpenMainWindow &operator=(const TOpenMainWindow &) = delete;

    TfmMain &Window() { return *FWindow; }

private:
    TTemporaryHome FHome;
    TScopedTranslatableTexts FTexts;
    TScopedRecordingUserInterface FUserInterface;
    TNoMainWindowDialogs FDialogs;
    std::unique_ptr<TfmMain> FWindow;
};

bool IsInStatusBar(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (qobject_cast<const QStatusBar *>(widget))
            return true;
    }
    return false;
}

// Buttons, check boxes and one-line labels narrower than their text, each with the width its
// text needs and the width it has.
QStringList Clipped(const QWidget &window)
{
    QStringList clipped;
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        // The status bar's sentences say what happened, as long as they come; they are no captions.
        if (!widget->isVisible() || IsInStatusBar(widget))
            continue;
        const auto *label = qobject_cast<const QLabel *>(widget);
        const bool oneLineLabel = label && !label->wordWrap() && !label->text().isEmpty();
        const auto *button = qobject_cast<const QAbstractButton *>(widget);
        if (!oneLineLabel && !(button && !button->text().isEmpty()))
            continue;
        if (widget->sizeHint().width() > widget->width())
            clipped << QStringLiteral("%1 \"%2\": %3 > %4")
                           .arg(widget->objectName(), oneLineLabel ? label->text() : button->text())
                           .arg(widget->sizeHint().width())
                           .arg(widget->width());
    }
    return clipped;
}

TEST(WindowLanguages, ASwitchOfLanguageGivesTheNewCaptionsTheirRoom)
{
    TOpenMainWindow open(QStringLiteral("en"));
    ASSERT_EQ(Clipped(open.Window()), QStringList());
    Translator().SetLanguage(QStringLiteral("de"));
    QCoreApplication::processEvents();
    EXPECT_EQ(open.Window().findChild<QPushButton *>(QStringLiteral("btChangeAmountSign"))->text(),
        QStringLiteral("+ / - umkehren"));
    EXPECT_EQ(Clipped(open.Window()), QStringList());
    // The status bar's line is made anew too.
    EXPECT_TRUE(open.Window().findChild<QLabel *>(QStringLiteral("laStatus"))->text().contains(u"Schlusssaldo"));
}

class DesignedSizeTest : public ::testing::TestWithParam<QString>
{
};

// Tabs that do not fit their bar get scroll arrows and hide some of their captions.
TEST_P(DesignedSizeTest, EveryTabBarShowsAllItsTabs)
{
    TOpenMainWindow open(GetParam());
    auto *pages = open.Window().findChild<QTabWidget *>(QStringLiteral("pcMain"));
    for (int page = 0; page < pages->count(); ++page) {
        // A bar has its width only while its page shows.
        pages->setCurrentIndex(page);
        QCoreApplication::processEvents();
        for (const QTabBar *bar : open.Window().findChildren<QTabBar *>()) {
            if (!bar->isVisible())
                continue;
            int needed = 0;
            for (int tab = 0; tab < bar->count(); ++tab)
                needed += bar->tabRect(tab).width();
            const std::string where = bar->parentWidget()->objectName().toStdString();
            EXPECT_LE(needed, bar->parentWidget()->width()) << where;
            EXPECT_LE(bar->tabRect(bar->count() - 1).right(), bar->width()) << where;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, DesignedSizeTest,
    ::testing::Values(QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("en-ca"), QStringLiteral("es"),
        QStringLiteral("fr"), QStringLiteral("it"), QStringLiteral("pl"), QStringLiteral("pt"), QStringLiteral("ru"),
        QStringLiteral("uk")),
    [](const ::testing::TestParamInfo<QString> &info) { return QString(info.param).remove(u'-').toStdString(); });

} // namespace
