/*
 * Tests TMorvaneTranslator. It checks which source a language code resolves to: a .lng file in the
 * search folders, searched first folder first, or else a built-in Qt resource. It checks how
 * language files are parsed into key and value pairs per section. It also checks how SetLanguage
 * retranslates every window registered by Translate until RemoveForm. The fixture searches the
 * data folder, then the executable folder, under an American English default locale, and provides
 * a fake TfmMain window.
 */
#include "localisation/Translator.h"
#include "localisation/TMorvaneTranslator.h"
#include "localisation/TScopedTranslatableTexts.h"

#include "TFakeWindow.h"
#include "TScopedDefaultLocale.h"
#include "TestLanguageFolder.h"
#include "TestPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Reads a file from the localisation subfolder of the test data; if the file cannot be opened, the
// test fails and the bytes are empty.
QByteArray FixtureBytes(const QString &name)
{
    QFile file(TestDataPath(QStringLiteral("localisation/") + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// Reads a language as it is compiled into the program's Qt resources under :/languages/.
QByteArray ResourceBytes(const QString &resourceName)
{
    QFile file(QStringLiteral(":/languages/") + resourceName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// A translator searching a data folder first and an executable folder second, as after
// start-up, on an American English system.
class TranslatorTest : public ::testing::Test
{
protected:
    TranslatorTest()
    {
        // AppendPath followed by AddPathInFront puts the data folder first in the search order.
        Translator.AppendPath(ExecutableFolder.Path());
        Translator.AddPathInFront(DataFolder.Path());
    }

    TScopedTranslatableTexts Texts;
    TScopedDefaultLocale Locale { QLocale(QLocale::English, QLocale::UnitedStates) };
    TTestLanguageFolder DataFolder;
    TTestLanguageFolder ExecutableFolder;
    TMorvaneTranslator Translator { QStringLiteral("Vantelo") };
    TFakeWindow Main { QStringLiteral("TfmMain") };
};

TEST_F(TranslatorTest, StartsWithoutLanguage)
{
    TMorvaneTranslator fresh(QStringLiteral("Vantelo"));
    // A new translator has the language default and no search folders, so it has no folder to
    // write to and no file name for any code.
    EXPECT_EQ(fresh.Language(), QStringLiteral("default"));
    EXPECT_EQ(fresh.AppName(), QStringLiteral("Vantelo"));
    EXPECT_TRUE(fresh.PathList().isEmpty());
    EXPECT_EQ(fresh.GetPathToWrite(), QString());
    EXPECT_EQ(fresh.GetFileName(QStringLiteral("de")), QString());
}

TEST_F(TranslatorTest, BuiltInResourceTranslates)
{
    Translator.SetLanguage(QStringLiteral("de"));
    // Neither folder holds de.lng, so the German resource is used.
    EXPECT_EQ(Translator.GetTranslationType(), TTranslationLanguageFileType::tlftResource);
    EXPECT_TRUE(Translator.Translate(&Main));
    EXPECT_EQ(Main.Text(10003), QStringLiteral("Durchsuchen"));
    // Each Translate call ends with exactly one PostTranslate.
    EXPECT_EQ(Main.PostTranslateCount, 1);
}

TEST_F(TranslatorTest, FileBeatsResource)
{
    DataFolder.Write(QStringLiteral("de"), "[TfmMain]\n10003=Aus der Datei\n");
    Translator.SetLanguage(QStringLiteral("de"));
    Translator.Translate(&Main);
    EXPECT_EQ(Translator.GetTranslationType(QStringLiteral("de")), TTranslationLanguageFileType::tlftFile);
    EXPECT_EQ(Main.Text(10003), QStringLiteral("Aus der Datei"));
    // The file replaces the resource whole: its missing keys are not taken from the resource.
    EXPECT_EQ(Main.Text(10011), QString());
}

TEST_F(TranslatorTest, DataFolderBeatsExecutableFolder)
{
    ExecutableFolder.Write(QStringLiteral("fr"), "[TfmMain]\n10003=exe\n");
    // While only the executable folder holds fr.lng, that file is found; once the data folder
    // holds one too, the data folder's file wins because that folder is searched first.
    EXPECT_EQ(Translator.GetFileName(QStringLiteral("fr")), ExecutableFolder.Path() + QStringLiteral("fr.lng"));
    const QString dataFile = DataFolder.Write(QStringLiteral("fr"), "[TfmMain]\n10003=data\n");
    EXPECT_EQ(Translator.GetFileName(QStringLiteral("fr")), dataFile);
    Translator.SetLanguage(QStringLiteral("fr"));
    Translator.Translate(&Main);
    EXPECT_EQ(Main.Text(10003), QStringLiteral("data"));
}

TEST_F(TranslatorTest, FileNameWithoutFileIsInTheLastFolder)
{
    // When no folder holds the file, GetFileName still gives a path in the last folder of the
    // list, and the code counts as not available.
    EXPECT_EQ(Translator.GetFileName(QStringLiteral("xx")), ExecutableFolder.Path() + QStringLiteral("xx.lng"));
    EXPECT_EQ(Translator.GetTranslationType(QStringLiteral("xx")), TTranslationLanguageFileType::tlftNotAvailable);
    EXPECT_FALSE(Translator.IsTranslationAvailable(QStringLiteral("xx")));
}

TEST_F(TranslatorTest, FolderNamedLikeALanguageFileIsNoFile)
{
    // Only a regular file counts; a directory named xx.lng is passed over.
    ASSERT_TRUE(QDir(DataFolder.Path()).mkdir(QStringLiteral("xx.lng")));
    EXPECT_EQ(Translator.GetTranslationType(QStringLiteral("xx")), TTranslationLanguageFileType::tlftNotAvailable);
}

TEST_F(TranslatorTest, CodeThatIsNoPlainLanguageCodeReachesNoFile)
{
    // "language" comes from a settings file a user can edit; it must not lead outside the
    // search folders.
    TTestLanguageFolder outside;
    outside.Write(QStringLiteral("evil"), "[TfmMain]\n10003=outside\n");
    // The path from the data folder to outside/evil begins with .. and so would climb out of the
    // search folders.
    const QString escaping = QDir(DataFolder.Path()).relativeFilePath(outside.Path() + QStringLiteral("evil"));
    ASSERT_TRUE(escaping.startsWith(QStringLiteral("..")));
    // Such a code gets no file name at all, and a code containing .. is also refused as a resource
    // name.
    EXPECT_EQ(Translator.GetFileName(escaping), QString());
    EXPECT_EQ(Translator.GetTranslationType(escaping), TTranslationLanguageFileType::tlftNotAvailable);
    EXPECT_FALSE(Translator.IsResourceLanguageFileAvailable(QStringLiteral("../LNG_DE")));
}

TEST_F(TranslatorTest, LinesBeforeAnyHeaderTranslateEveryWindow)
{
    // The fixture's key lines that come before any section header apply to every section, so both
    // windows get them.
    DataFolder.Write(QStringLiteral("xx"), FixtureBytes(QStringLiteral("lines-before-any-header.lng")));
    Translator.SetLanguage(QStringLiteral("xx"));
    TFakeWindow update(QStringLiteral("TfmSelfUpdate"));
    Translator.Translate(&Main);
    Translator.Translate(&update);
    EXPECT_EQ(Main.Text(10003), QStringLiteral("Everywhere"));
    EXPECT_EQ(update.Text(10003), QStringLiteral("Everywhere"));
}

TEST_F(TranslatorTest, MissingSectionTranslatesNothingButEndsThePass)
{
    DataFolder.Write(QStringLiteral("xx"), "[TfmSelfUpdate]\n31001=x\n");
    Translator.SetLanguage(QStringLiteral("xx"));
    Translator.Translate(&Main);
    EXPECT_TRUE(Main.Texts.empty());
    // Even with nothing to set, the pass ends with one PostTranslate.
    EXPECT_EQ(Main.PostTranslateCount, 1);
}

TEST_F(TranslatorTest, SectionMatchedWithoutRegardToCase)
{
    DataFolder.Write(QStringLiteral("xx"), "[TFMMAIN]\n10003=x\n");
    Translator.SetLanguage(QStringLiteral("xx"));
    Translator.Translate(&Main);
    EXPECT_EQ(Main.Text(10003), QStringLiteral("x"));
}

TEST_F(TranslatorTest, HeaderWithoutClosingBracketStillNamesTheSection)
{
    // The fixture's header has no closing bracket but still selects TfmMain.
    DataFolder.Write(QStringLiteral("xx"), FixtureBytes(QStringLiteral("header-without-closing-bracket.lng")));
    Translator.SetLanguage(QStringLiteral("xx"));
    Translator.Translate(&Main);
    EXPECT_EQ(Main.Text(10003), QStringLiteral("Browse"));
}

TEST_F(TranslatorTest, KeysAreReducedTo16Bits)
{
    // Keys are taken modulo 65536: 75539 - 65536 = 10003, and -1 wraps to 65535.
    DataFolder.Write(QStringLiteral("xx"), "[TfmMain]\n75539=Reduced\n-1=Wrapped\n");
    Translator.SetLanguage(QStringLiteral("xx"));
    Translator.Translate(&Main);
    EXPECT_EQ(Main.Text(10003), QStringLiteral("Reduced"));
    EXPECT_EQ(Main.Text(65535), QStringLiteral("Wrapped"));
}

TEST_F(TranslatorTest, LaterLineForTheSameKeyWins)
{
    // When a section sets a key twice, the later line's value replaces the earlier one.
    DataFolder.Write(QStringLiteral("xx"), FixtureBytes(QStringLiteral("same-key-twice.lng")));
    Translator.SetLanguage(QStringLiteral("xx"));
    Translator.Translate(&Main);
    EXPECT_EQ(Main.Text(10003), QStringLiteral("Second"));
}

TEST_F(TranslatorTest, BlanksAroundEqualsChangeNothing)
{
    // Blanks before and after the key and the value are dropped, so key 10003 gets Spaced with no
    // blanks.
    DataFolder.Write(QStringLiteral("xx"), "[TfmMain]\n  10003 =  Spaced  \n10011=Tight\n");
    Translator.SetLanguage(QStringLiteral("xx"));
    Translator.Translate(&Main);
    EXPECT_EQ(Main.Text(10003), QStringLiteral("Spaced"));
    EXPECT_EQ(Main.Text(10011), QStringLiteral("Tight"));
}

TEST_F(TranslatorTest, GermanResourceWithoutMarkAndWithLfReadsLikeMarkAndCrLf)
{
    const QByteArray german = ResourceBytes(QStringLiteral("LNG_DE"));
    ASSERT_FALSE(german.startsWith("\xEF\xBB\xBF"));
    ASSERT_FALSE(german.contains('\r'));
    // The resource has no byte order mark and uses LF endings. The file written here is the same
    // text with a mark and CRLF endings, and it must give identical section lines.
    DataFolder.Write(QStringLiteral("de"), QByteArray("\xEF\xBB\xBF") + QByteArray(german).replace("\n", "\r\n"));

    // This translator has no search folders, so it can only read the resource; it supplies the
    // lines to compare against.
    TMorvaneTranslator fromResource(QStringLiteral("Vantelo"));
    fromResource.SetLanguage(QStringLiteral("de"));
    Translator.SetLanguage(QStringLiteral("de"));
    ASSERT_EQ(Translator.GetTranslationType(), TTranslationLanguageFileType::tlftFile);
    for (const QString &section : { QStringLiteral("credits"), QStringLiteral("TfmMain"),
             QStringLiteral("TfmSelfUpdate"), QStringLiteral("TfmSelfTranslate") }) {
        const QStringList lines = fromResource.GetTranslateStrings(section);
        EXPECT_FALSE(lines.isEmpty()) << section.toStdString();
        EXPECT_EQ(Translator.GetTranslateStrings(section), lines) << section.toStdString();
    }
}

TEST_F(TranslatorTest, LanguageSwitchRetranslatesEveryRegisteredWindowInOrder)
{
    QStringList passes;
    TFakeWindow main(QStringLiteral("TfmMain"), &passes);
    TFakeWindow editor(QStringLiteral("TfmSelfTranslate"), &passes);
    Translator.Translate(&main);
    Translator.Translate(&editor);
    // Passing a window to Translate again keeps a single registration, so the log below holds each
    // section once.
    Translator.Translate(&main); // registered once only
    // Clears the log so that only passes caused by SetLanguage are checked.
    passes.clear();

    Translator.SetLanguage(QStringLiteral("fr"));
    // SetLanguage retranslates the registered windows in the order they were registered.
    EXPECT_EQ(passes, QStringList({ QStringLiteral("TfmMain"), QStringLiteral("TfmSelfTranslate") }));
    EXPECT_EQ(main.Text(10003), QStringLiteral("Parcourir"));
    EXPECT_EQ(editor.Text(32010), QStringLiteral("Enregistrer"));

    Translator.SetLanguage(QStringLiteral("ru"));
    EXPECT_EQ(main.Text(10003), QStringLiteral("Обзор"));
}

TEST_F(TranslatorTest, RemovedWindowNoLongerFollows)
{
    TFakeWindow editor(QStringLiteral("TfmSelfTranslate"));
    Translator.Translate(&Main);
    Translator.Translate(&editor);
    Translator.RemoveForm(&editor);
    Translator.RemoveForm(&editor); // a second removal is harmless

    Translator.SetLanguage(QStringLiteral("de"));
    EXPECT_EQ(Main.Text(10003), QStringLiteral("Durchsuchen"));
    // The editor was translated while the language was default, which has no texts, so it has
    // none. Its only PostTranslate came from that first Translate.
    EXPECT_TRUE(editor.Texts.empty());
    EXPECT_EQ(editor.PostTranslateCount, 1);
}

TEST_F(TranslatorTest, LanguageWithoutTextsChangesNothing)
{
    Translator.SetLanguage(QStringLiteral("de"));
    Translator.Translate(&Main);
    const auto german = Main.Texts;

    for (const QString &code : { QStringLiteral("xx"), QStringLiteral("default") }) {
        Translator.SetLanguage(code);
        EXPECT_EQ(Translator.Language(), code);
        EXPECT_EQ(Main.Texts, german) << code.toStdString();
    }
    // One pass comes from Translate. The first SetLanguage adds none because Main was not yet
    // registered. Each of the two later switches adds one, giving 3.
    EXPECT_EQ(Main.PostTranslateCount, 3);
}

// A null window is accepted and counts as success.
TEST_F(TranslatorTest, TranslatingNothingSucceeds) { EXPECT_TRUE(Translator.Translate(nullptr)); }

TEST_F(TranslatorTest, RawLinesOfALanguage)
{
    DataFolder.Write(QStringLiteral("xx"), "[TfmMain]\r\n\r\n10003=x\r\n");
    // GetLanguageFile gives the raw lines with CRLF removed and empty lines kept.
    EXPECT_EQ(Translator.GetLanguageFile(QStringLiteral("xx")),
        QStringList({ QStringLiteral("[TfmMain]"), QString(), QStringLiteral("10003=x") }));
    // en has no file, so it comes from the resource, whose first line is the credits header.
    EXPECT_EQ(Translator.GetLanguageFile(QStringLiteral("en"))->first(), QStringLiteral("[credits]"));
    // A code with neither a file nor a resource gives nullopt.
    EXPECT_FALSE(Translator.GetLanguageFile(QStringLiteral("yy")).has_value());
}

TEST_F(TranslatorTest, JunkFileTranslatesWithoutFailing)
{
    // Bytes the parser cannot make sense of still leave Translate returning true and end the pass
    // with one PostTranslate.
    DataFolder.Write(QStringLiteral("xx"), FixtureBytes(QStringLiteral("junk-bytes.lng")));
    Translator.SetLanguage(QStringLiteral("xx"));
    EXPECT_TRUE(Translator.Translate(&Main));
    EXPECT_EQ(Main.PostTranslateCount, 1);
}

TEST_F(TranslatorTest, TenMegabyteFileIsReadWhole)
{
    // About ten megabytes of 2002-byte filler lines (1000 + 1 + 1000 + 1) come before the key, so
    // a read that stopped early would miss it.
    QByteArray big("[TfmMain]\n");
    const QByteArray filler = QByteArray(1000, 'x') + "=" + QByteArray(1000, 'y') + "\n";
    while (big.size() < 10 * 1024 * 1024)
        big += filler;
    big += "10003=At the end\n";
    DataFolder.Write(QStringLiteral("xx"), big);
    Translator.SetLanguage(QStringLiteral("xx"));
    Translator.Translate(&Main);
    EXPECT_EQ(Main.Text(10003), QStringLiteral("At the end"));
}

struct TResourceNameCase
{
    QString Code;
    QString ResourceName;
};

class ResourceNameTest : public ::testing::TestWithParam<TResourceNameCase>
{
};

TEST_P(ResourceNameTest, BuiltInLanguageIsFound)
{
    TMorvaneTranslator translator(QStringLiteral("Vantelo"));
    const TResourceNameCase &c = GetParam();
    // As the cases show, the resource name is LNG_ plus the code in upper case with - turned into
    // _: en-ca gives LNG_EN_CA, and EN-CA gives the same name.
    EXPECT_EQ(translator.GetResourceLanguageFileName(c.Code), c.ResourceName);
    EXPECT_TRUE(translator.IsResourceLanguageFileAvailable(c.Code));
    EXPECT_EQ(translator.GetTranslationType(c.Code), TTranslationLanguageFileType::tlftResource);
    translator.SetLanguage(c.Code);
    // Called without an argument, the method uses the current language.
    EXPECT_EQ(translator.GetResourceLanguageFileName(), c.ResourceName);
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, ResourceNameTest,
    ::testing::Values(TResourceNameCase { QStringLiteral("de"), QStringLiteral("LNG_DE") },
        TResourceNameCase { QStringLiteral("en"), QStringLiteral("LNG_EN") },
        TResourceNameCase { QStringLiteral("en-ca"), QStringLiteral("LNG_EN_CA") },
        TResourceNameCase { QStringLiteral("EN-CA"), QStringLiteral("LNG_EN_CA") },
        TResourceNameCase { QStringLiteral("es"), QStringLiteral("LNG_ES") },
        TResourceNameCase { QStringLiteral("fr"), QStringLiteral("LNG_FR") },
        TResourceNameCase { QStringLiteral("it"), QStringLiteral("LNG_IT") },
        TResourceNameCase { QStringLiteral("pl"), QStringLiteral("LNG_PL") },
        TResourceNameCase { QStringLiteral("pt"), QStringLiteral("LNG_PT") },
        TResourceNameCase { QStringLiteral("ru"), QStringLiteral("LNG_RU") },
        TResourceNameCase { QStringLiteral("uk"), QStringLiteral("LNG_UK") }));

TEST(ResourceName, LanguagesWithoutResource)
{
    TMorvaneTranslator translator(QStringLiteral("Vantelo"));
    // The name is still built for a code that has no resource; only the availability check fails.
    EXPECT_EQ(TMorvaneTranslator::GetResourceLanguageName(QStringLiteral("en-gb")), QStringLiteral("EN_GB"));
    for (const QString &code : { QStringLiteral("default"), QStringLiteral("en-gb"), QStringLiteral("ja") })
        EXPECT_FALSE(translator.IsResourceLanguageFileAvailable(code)) << code.toStdString();
    // The current language is "default".
    EXPECT_FALSE(translator.IsResourceLanguageFileAvailable());
    // The current language, default, has neither a file nor a resource.
    EXPECT_EQ(translator.GetTranslationType(), TTranslationLanguageFileType::tlftNotAvailable);
}

TEST(SearchFolders, AddedFolderGoesInFrontOnce)
{
    TMorvaneTranslator translator(QStringLiteral("Vantelo"));
    translator.AppendPath(QStringLiteral("/opt/vantelo"));
    translator.AddPathInFront(QStringLiteral("/home/u/.config/Halverd/Vantelo"));
    // A missing trailing slash is added, and a folder given again, with or without the slash, is
    // not listed twice.
    translator.AddPathInFront(QStringLiteral("/home/u/.config/Halverd/Vantelo/"));
    EXPECT_EQ(translator.PathList(),
        QStringList({ QStringLiteral("/home/u/.config/Halverd/Vantelo/"), QStringLiteral("/opt/vantelo/") }));
    // The first folder in the list is the one to write to.
    EXPECT_EQ(translator.GetPathToWrite(), QStringLiteral("/home/u/.config/Halverd/Vantelo/"));
}

// The only test that touches the process-wide translator.
TEST(ProcessWideTranslator, CreatedOnFirstUseWithTheExecutableFolder)
{
    TScopedTranslatableTexts texts;
    TScopedDefaultLocale locale(QLocale(QLocale::German, QLocale::Germany));
    SetTranslatorAppName(QStringLiteral("Vantelo"));
    // The app name is set before the first Translator() call. That call creates the translator
    // with this name, with the executable folder as its only path, and with the default locale's
    // language, here de.
    TMorvaneTranslator &translator = Translator();
    EXPECT_EQ(translator.AppName(), QStringLiteral("Vantelo"));
    EXPECT_EQ(translator.PathList(), QStringList(QCoreApplication::applicationDirPath() + u'/'));
    EXPECT_EQ(translator.Language(), QStringLiteral("de"));

    TTestLanguageFolder data;
    // TranslatorAddPath returns the same translator and puts the folder in front; a second call
    // with the same folder changes nothing.
    EXPECT_EQ(&TranslatorAddPath(data.Path()), &translator);
    TranslatorAddPath(data.Path());
    EXPECT_EQ(translator.PathList(), QStringList({ data.Path(), QCoreApplication::applicationDirPath() + u'/' }));
}

} // namespace
