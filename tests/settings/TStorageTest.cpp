/*
 * Exercises TStorage, an INI settings store, against files in a temporary folder made for each
 * test. Reads without a file give the caller's default. Each write reaches the disk at once under
 * a [main] section, while a string list keeps its count in [main] and its entries in a section of
 * their own. Parameterised cases fix how integers, booleans and lists are parsed from stored text,
 * and damaged or foreign files are read as far as they can be. TScopedFileSizeLimit makes a write
 * fail the way a full disk would, to check that the earlier file stays whole.
 */
#include "settings/TStorage.h"

#include "SettingsTestFiles.h"
#include "TestPaths.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <sys/resource.h>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

// Each test gets a fresh QTemporaryDir, so the path from IniPath never holds text left by another
// test.
class TStorageTest : public ::testing::Test
{
protected:
    QString IniPath() const { return FFolder.filePath(u"Vantelo.ini"_s); }

    // A store over a file that already holds text.
    void AssignWithText(TStorage &storage, const QByteArray &text) const
    {
        // The text is on disk before AssignFile is called, which is the order in which a store
        // meets a file left by an earlier run.
        WriteWholeFile(IniPath(), text);
        storage.AssignFile(IniPath());
    }

    QTemporaryDir FFolder;
};

TEST_F(TStorageTest, WithoutFileReadsGiveDefaultsAndWritesDoNothing)
{
    TStorage storage;
    storage.WriteString(u"loadpath"_s, u"/tmp/a.ofx"_s);
    storage.WriteInteger(u"formtop"_s, 10);
    storage.WriteBoolean(u"OpenAfterSave"_s, true);
    storage.WriteStringList(u"payeemapping"_s, { u"a=b"_s });
    QStringList list { u"kept"_s };
    storage.ReadStringList(u"payeemapping"_s, list);

    EXPECT_TRUE(storage.FileName().isEmpty());
    EXPECT_EQ(storage.ReadString(u"loadpath"_s, u"none"_s), u"none"_s);
    EXPECT_EQ(storage.ReadInteger(u"formtop"_s, 7), 7);
    EXPECT_FALSE(storage.ReadBoolean(u"OpenAfterSave"_s, false));
    // ValueStored returning false proves the dropped write left nothing behind, not even in
    // memory.
    EXPECT_FALSE(storage.ValueStored(u"loadpath"_s));
    EXPECT_EQ(list, QStringList { u"kept"_s });
}

TEST_F(TStorageTest, AssigningDoesNotCreateTheFileTheFirstWriteDoes)
{
    TStorage storage;
    storage.AssignFile(IniPath());
    EXPECT_EQ(storage.FileName(), IniPath());
    // Assigning alone must not create the file; the first write then creates it, together with the
    // [main] section head.
    EXPECT_FALSE(QFileInfo::exists(IniPath()));

    storage.WriteString(u"language"_s, u"de"_s);
    EXPECT_EQ(ReadWholeFile(IniPath()), "[main]\nlanguage=de\n");
}

TEST_F(TStorageTest, EveryWriteIsOnDiskAtOnceForTheNextRun)
{
    TStorage writer;
    writer.AssignFile(IniPath());
    // The euro sign and the umlaut must come back unchanged and appear in the file as UTF-8.
    writer.WriteString(u"DefaultAccountName"_s, u"Zürich € account"_s);
    writer.WriteInteger(u"qifoutputdecimals"_s, 3);
    writer.WriteInteger(u"formleft"_s, -120);
    writer.WriteBoolean(u"MarkAllCleared"_s, false);
    writer.WriteBoolean(u"OpenAfterSave"_s, true);

    // Nothing is flushed or closed here: each write must already be in the file.
    TStorage reader;
    reader.AssignFile(IniPath());
    EXPECT_EQ(reader.ReadString(u"DefaultAccountName"_s), u"Zürich € account"_s);
    EXPECT_EQ(reader.ReadInteger(u"qifoutputdecimals"_s, 2), 3);
    EXPECT_EQ(reader.ReadInteger(u"formleft"_s, 0), -120);
    EXPECT_FALSE(reader.ReadBoolean(u"MarkAllCleared"_s, true));
    EXPECT_TRUE(reader.ReadBoolean(u"OpenAfterSave"_s, false));
    EXPECT_TRUE(reader.ValueStored(u"OpenAfterSave"_s));
    EXPECT_FALSE(reader.ValueStored(u"savepath"_s));
    // Keys appear in the order they were first written, and booleans are stored as 0 and 1.
    EXPECT_EQ(ReadWholeFile(IniPath()),
        "[main]\nDefaultAccountName=Zürich € account\nqifoutputdecimals=3\nformleft=-120\n"
        "MarkAllCleared=0\nOpenAfterSave=1\n");
}

TEST_F(TStorageTest, KeysAndSectionsIgnoreAsciiCaseAsInWindowsIniFiles)
{
    TStorage storage;
    // The section and the key are written in another case: the read still finds them, and the
    // later write replaces the value in place while keeping the file's own spelling, [MAIN] and
    // LoadPath.
    AssignWithText(storage, "[MAIN]\nLoadPath=/home/a/statement.qfx\n");
    EXPECT_EQ(storage.ReadString(u"loadpath"_s), u"/home/a/statement.qfx"_s);
    storage.WriteString(u"LOADPATH"_s, u"/home/a/other.qfx"_s);
    EXPECT_EQ(ReadWholeFile(IniPath()), "[MAIN]\nLoadPath=/home/a/other.qfx\n");
}

TEST_F(TStorageTest, ALineBreakInAValueCannotStartANewKey)
{
    TStorage writer;
    writer.AssignFile(IniPath());
    writer.WriteString(u"loadpath"_s, u"/tmp/a\n[main]\r\ninstalled=1"_s);

    TStorage reader;
    reader.AssignFile(IniPath());
    // Each CR and each LF becomes one blank, so "\n[main]\r\ninstalled=1" turns into " [main]
    // installed=1": no new line starts and no installed key appears.
    EXPECT_EQ(reader.ReadString(u"loadpath"_s), u"/tmp/a [main]  installed=1"_s);
    EXPECT_FALSE(reader.ValueStored(u"installed"_s));
}

struct TStoredNumberCase
{
    const char *Stored;
    int Expected;
};

class TReadIntegerTest : public TStorageTest, public ::testing::WithParamInterface<TStoredNumberCase>
{
};

// Chosen so that none of the stored texts below parses to it by chance.
constexpr int DefaultInteger = 42;

TEST_P(TReadIntegerTest, ReadsDecimalOrHexadecimalElseTheDefault)
{
    TStorage storage;
    // Builds "[main]\nvalue=<text>\n", so each case's text is the whole stored value.
    AssignWithText(storage, QByteArray("[main]\nvalue=") + GetParam().Stored + '\n');
    EXPECT_EQ(storage.ReadInteger(u"value"_s, DefaultInteger), GetParam().Expected) << GetParam().Stored;
}

// Decimal with a sign or leading zeros, hexadecimal with 0x or 0X, and surrounding blanks all
// parse; anything outside the int range, 0xFFFFFFFF included, and any trailing or foreign
// character give the default.
INSTANTIATE_TEST_SUITE_P(StoredTexts, TReadIntegerTest,
    ::testing::Values(TStoredNumberCase { "17", 17 }, TStoredNumberCase { "-5", -5 }, TStoredNumberCase { "+5", 5 },
        TStoredNumberCase { "007", 7 }, TStoredNumberCase { "  8  ", 8 }, TStoredNumberCase { "0x1F", 31 },
        TStoredNumberCase { "0X1f", 31 }, TStoredNumberCase { "-0x10", -16 },
        TStoredNumberCase { "2147483647", std::numeric_limits<int>::max() },
        TStoredNumberCase { "-2147483648", std::numeric_limits<int>::min() },
        TStoredNumberCase { "2147483648", DefaultInteger }, TStoredNumberCase { "0xFFFFFFFF", DefaultInteger },
        TStoredNumberCase { "99999999999999999999999", DefaultInteger }, TStoredNumberCase { "", DefaultInteger },
        TStoredNumberCase { "abc", DefaultInteger }, TStoredNumberCase { "12abc", DefaultInteger },
        TStoredNumberCase { "1.5", DefaultInteger }, TStoredNumberCase { "1 2", DefaultInteger },
        TStoredNumberCase { "0x", DefaultInteger }, TStoredNumberCase { "0xG1", DefaultInteger },
        TStoredNumberCase { "--1", DefaultInteger }, TStoredNumberCase { "-", DefaultInteger },
        TStoredNumberCase { "\xd9\xa3", DefaultInteger } /* an Arabic-Indic digit three */));

TEST_F(TStorageTest, AbsentIntegerGivesTheDefault)
{
    TStorage storage;
    AssignWithText(storage, "[main]\nother=1\n");
    EXPECT_EQ(storage.ReadInteger(u"value"_s, DefaultInteger), DefaultInteger);
}

struct TStoredBooleanCase
{
    const char *Stored;
    // What ReadBoolean must return with default false and with default true; the two differ only
    // when the text is not a number.
    bool ExpectedWithDefaultFalse;
    bool ExpectedWithDefaultTrue;
};

class TReadBooleanTest : public TStorageTest, public ::testing::WithParamInterface<TStoredBooleanCase>
{
};

TEST_P(TReadBooleanTest, NonZeroIsTrueAndTextThatIsNoNumberGivesTheDefault)
{
    TStorage storage;
    AssignWithText(storage, QByteArray("[main]\nflag=") + GetParam().Stored + '\n');
    EXPECT_EQ(storage.ReadBoolean(u"flag"_s, false), GetParam().ExpectedWithDefaultFalse) << GetParam().Stored;
    EXPECT_EQ(storage.ReadBoolean(u"flag"_s, true), GetParam().ExpectedWithDefaultTrue) << GetParam().Stored;
}

// Any number other than zero, in decimal or hexadecimal, is true; words such as yes and true, and
// the empty text, are not numbers and give the default.
INSTANTIATE_TEST_SUITE_P(StoredTexts, TReadBooleanTest,
    ::testing::Values(TStoredBooleanCase { "1", true, true }, TStoredBooleanCase { "0", false, false },
        TStoredBooleanCase { "2", true, true }, TStoredBooleanCase { "-1", true, true },
        TStoredBooleanCase { "0x0", false, false }, TStoredBooleanCase { "0x10", true, true },
        TStoredBooleanCase { "yes", false, true }, TStoredBooleanCase { "true", false, true },
        TStoredBooleanCase { "", false, true }));

class TStringListTest : public TStorageTest
{
protected:
    // Every test of this fixture writes through FStorage, which is assigned before the test body
    // runs.
    void SetUp() override { FStorage.AssignFile(IniPath()); }

    // Reads through a second store, so the result comes from the file; it starts from a list that
    // is not empty to show that the read replaces it.
    QStringList ReadBack(const QString &key)
    {
        TStorage reader;
        reader.AssignFile(IniPath());
        QStringList list { u"previous contents"_s };
        reader.ReadStringList(key, list);
        return list;
    }

    TStorage FStorage;
};

TEST_F(TStringListTest, CountInMainAndEntriesInTheirOwnSection)
{
    FStorage.WriteString(u"language"_s, u"fr"_s);
    FStorage.WriteStringList(u"payeemapping"_s, { u"AMZN*=Amazon"_s, u""_s, u"Café=Coffee"_s });

    EXPECT_EQ(ReadBack(u"payeemapping"_s), (QStringList { u"AMZN*=Amazon"_s, u""_s, u"Café=Coffee"_s }));
    // The count sits in [main], and the entries sit in a section named main_ plus the key,
    // numbered from 0; the expected text also fixes the two blank lines before that section.
    EXPECT_EQ(ReadWholeFile(IniPath()),
        "[main]\nlanguage=fr\npayeemapping=3\n\n\n[main_payeemapping]\n0=AMZN*=Amazon\n1=\n2=Café=Coffee\n");
}

TEST_F(TStringListTest, AShorterListLeavesNoOldEntriesBehind)
{
    FStorage.WriteStringList(u"DateFormatList"_s, { u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s });
    FStorage.WriteStringList(u"DateFormatList"_s, { u"x"_s, u"y"_s, u"z"_s });

    EXPECT_EQ(ReadBack(u"DateFormatList"_s), (QStringList { u"x"_s, u"y"_s, u"z"_s }));
    // The list section is rewritten whole: entries 3 and 4 of the five-item list are gone.
    EXPECT_EQ(ReadWholeFile(IniPath()), "[main]\nDateFormatList=3\n\n\n[main_DateFormatList]\n0=x\n1=y\n2=z\n");
}

TEST_F(TStringListTest, AnEmptyListRemovesTheCountAndTheSection)
{
    FStorage.WriteString(u"language"_s, u"fr"_s);
    FStorage.WriteStringList(u"payeemapping"_s, { u"a=b"_s, u"c=d"_s });
    FStorage.WriteStringList(u"payeemapping"_s, {});

    EXPECT_FALSE(FStorage.ValueStored(u"payeemapping"_s));
    EXPECT_EQ(ReadBack(u"payeemapping"_s), QStringList());
    // Writing an empty list removes both the count key and the main_payeemapping section, leaving
    // only language.
    EXPECT_EQ(ReadWholeFile(IniPath()), "[main]\nlanguage=fr\n");
}

struct TStoredListCase
{
    const char *Name;
    const char *Text;
    QStringList Expected;
};

class TReadStoredListTest : public TStorageTest, public ::testing::WithParamInterface<TStoredListCase>
{
};

TEST_P(TReadStoredListTest, ReadsWhatTheFileHolds)
{
    TStorage storage;
    AssignWithText(storage, GetParam().Text);
    QStringList list { u"previous contents"_s };
    storage.ReadStringList(u"list"_s, list);
    EXPECT_EQ(list, GetParam().Expected);
}

// Entries 0 to count - 1 are taken, and a missing one becomes an empty text in its place; a count
// that is not a number or is negative gives an empty list, which replaces what the list held.
INSTANTIATE_TEST_SUITE_P(Files, TReadStoredListTest,
    ::testing::Values(TStoredListCase { "Absent", "[main]\nother=1\n", {} },
        TStoredListCase {
            "MissingEntryKeepsItsPlace", "[main]\nlist=4\n[main_list]\n0=a\n2=c\n", { u"a"_s, u""_s, u"c"_s, u""_s } },
        TStoredListCase { "EntriesBeyondTheCountAreIgnored", "[main]\nlist=1\n[main_list]\n0=a\n1=b\n", { u"a"_s } },
        TStoredListCase { "CountThatIsNoNumber", "[main]\nlist=many\n[main_list]\n0=a\n", {} },
        TStoredListCase { "NegativeCount", "[main]\nlist=-3\n[main_list]\n0=a\n", {} },
        TStoredListCase {
            "EntryKeysIgnoreLeadingBlanks", "[main]\nlist=2\n[main_list]\n 0 = a \n1=b\n", { u"a"_s, u"b"_s } }),
    [](const ::testing::TestParamInfo<TStoredListCase> &info) { return std::string(info.param.Name); });

TEST_F(TStorageTest, ADamagedListCountCannotMakeAHugeList)
{
    TStorage storage;
    // The store only reads here and never writes, so the shared test data file stays as it is.
    storage.AssignFile(TestDataPath(u"settings/list-count-two-billion.ini"_s));
    QStringList list;
    storage.ReadStringList(u"payeemapping"_s, list);

    // The two entries present, then empty texts for at most 1000 missing ones.
    ASSERT_EQ(list.size(), 1002);
    EXPECT_EQ(list.at(0), u"AMZN*=Amazon"_s);
    EXPECT_EQ(list.at(1), u"SQ *=Square"_s);
    // Index 1001 is the last padded entry: 2 stored entries plus 1000 empty ones give a size of
    // 1002.
    EXPECT_TRUE(list.at(1001).isEmpty());
}

TEST_F(TStorageTest, AVeryLongValueIsKeptWhole)
{
    // One value of 100000 characters; the key written after it checks that reading the long line
    // did not swallow what follows.
    const QString longValue(100'000, u'x');
    TStorage writer;
    writer.AssignFile(IniPath());
    writer.WriteString(u"savepath"_s, longValue);
    writer.WriteString(u"language"_s, u"nl"_s);

    TStorage reader;
    reader.AssignFile(IniPath());
    EXPECT_EQ(reader.ReadString(u"savepath"_s), longValue);
    EXPECT_EQ(reader.ReadString(u"language"_s), u"nl"_s);
}

struct TBadFileCase
{
    const char *File;
    const char *Key;
    QString Expected;
};

class TBadSettingsFileTest : public TStorageTest, public ::testing::WithParamInterface<TBadFileCase>
{
};

// A damaged or foreign file gives what can be read and defaults for the rest, and stays usable:
// what could be read survives the next write.
TEST_P(TBadSettingsFileTest, ReadsWhatCanBeReadAndStaysUsable)
{
    const QString key = QString::fromUtf8(GetParam().Key);
    TStorage storage;
    // The damaged file is copied to IniPath first, so the write below changes only the copy.
    AssignWithText(storage,
        QByteArray::fromStdString(ReadWholeFile(TestDataPath(u"settings/"_s + QString::fromUtf8(GetParam().File)))));
    EXPECT_EQ(storage.ReadString(key, u"default"_s), GetParam().Expected);
    QStringList list;
    storage.ReadStringList(u"payeemapping"_s, list);
    // Whatever count the damaged file holds, the list must stay within 1000 entries.
    EXPECT_LE(list.size(), 1000);

    // A second store then reads the rewritten file, so the checks come from the disk rather than
    // from the writing store's memory.
    storage.WriteString(u"savepath"_s, u"/home/a/out.qif"_s);
    TStorage reader;
    reader.AssignFile(IniPath());
    EXPECT_EQ(reader.ReadString(key, u"default"_s), GetParam().Expected);
    EXPECT_EQ(reader.ReadString(u"savepath"_s), u"/home/a/out.qif"_s);
}

// Two of the files are each checked with several keys, and the three files in different encodings
// must all give the same accented name.
INSTANTIATE_TEST_SUITE_P(Files, TBadSettingsFileTest,
    ::testing::Values(TBadFileCase { "binary-junk.ini", "language", u"default"_s },
        TBadFileCase { "binary-junk.ini", "DateFormat", u"default"_s },
        TBadFileCase { "duplicate-sections-and-keys.ini", "language", u"it"_s },
        TBadFileCase { "duplicate-sections-and-keys.ini", "encoding", u"Hebrew"_s },
        TBadFileCase { "lines-without-equals.ini", "DateFormat", u"DD.MM.YYYY"_s },
        TBadFileCase { "lines-without-equals.ini", "language", u"default"_s },
        // A key after a section head without its closing bracket is not in "main".
        TBadFileCase { "lines-without-equals.ini", "encoding", u"default"_s },
        TBadFileCase { "utf16-with-byte-order-mark.ini", "DefaultAccountName", u"Compte chèque"_s },
        TBadFileCase { "windows-1252-text.ini", "DefaultAccountName", u"Compte chèque"_s },
        TBadFileCase { "utf8-with-byte-order-mark.ini", "DefaultAccountName", u"Compte chèque"_s }));

TEST_F(TStorageTest, AssigningAnotherFileKeepsTheFirstOneAsWritten)
{
    const QString otherPath = FFolder.filePath(u"halverd.ini"_s);
    TStorage storage;
    storage.AssignFile(IniPath());
    storage.WriteString(u"language"_s, u"de"_s);
    // The second write goes only to otherPath; the first file keeps "de" as it was last written.
    storage.AssignFile(otherPath);
    storage.WriteString(u"language"_s, u"fr"_s);

    EXPECT_EQ(storage.FileName(), otherPath);
    EXPECT_EQ(ReadWholeFile(IniPath()), "[main]\nlanguage=de\n");
    EXPECT_EQ(ReadWholeFile(otherPath), "[main]\nlanguage=fr\n");
}

TEST_F(TStorageTest, AnUnwritableFolderMakesWritesFailQuietly)
{
    // A folder below a plain file can never be created, whoever runs the test.
    WriteWholeFile(FFolder.filePath(u"plain-file"_s), "x");
    const QString unreachable = FFolder.filePath(u"plain-file/Halverd/Vantelo.ini"_s);
    TStorage storage;
    storage.AssignFile(unreachable);
    storage.WriteString(u"language"_s, u"de"_s);
    storage.WriteStringList(u"payeemapping"_s, { u"a=b"_s });

    EXPECT_FALSE(QFileInfo::exists(unreachable));
    // Reads still work: a key never set gives its default, and the value written is answered from
    // memory even though no file exists.
    EXPECT_EQ(storage.ReadString(u"DateFormat"_s, u"MM/DD'YYYY"_s), u"MM/DD'YYYY"_s);
    EXPECT_EQ(storage.ReadString(u"language"_s), u"de"_s);
}

// Limits the size of any file this process writes, the way a full disk would stop a write.
class TScopedFileSizeLimit
{
public:
    // Ignores SIGXFSZ first, so that going over the limit makes the write fail with an error
    // instead of ending the process; then only the soft limit rlim_cur is lowered.
    explicit TScopedFileSizeLimit(rlim_t maxBytes)
        : FPreviousHandler(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &FPrevious);
        rlimit limited = FPrevious;
        limited.rlim_cur = maxBytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~TScopedFileSizeLimit()
    {
        // Restores the limit before the signal action, so no write in between can hit the lowered
        // limit while SIGXFSZ is back at its earlier action.
        setrlimit(RLIMIT_FSIZE, &FPrevious);
        std::signal(SIGXFSZ, FPreviousHandler);
    }
    TScopedFileSizeLimit(const TScopedFileSizeLimit &) = delete;
    TScopedFileSizeLimit &operator=(const TScopedFileSizeLimit &) = delete;

private:
    // The limits in force before construction, which the destructor puts back.
    rlimit FPrevious {};
    void (*FPreviousHandler)(int);
};

TEST_F(TStorageTest, AFailedWriteLeavesThePreviousFileWhole)
{
    TStorage storage;
    storage.AssignFile(IniPath());
    storage.WriteString(u"language"_s, u"de"_s);
    storage.WriteStringList(u"payeemapping"_s, { u"AMZN*=Amazon"_s, u"SQ *=Square"_s });
    const std::string before = ReadWholeFile(IniPath());
    {
        // 16 bytes above the current size, so the rewrite with 4096 more characters cannot fit,
        // however the file is written.
        const TScopedFileSizeLimit diskFull(before.size() + 16);
        storage.WriteString(u"savepath"_s, QString(4096, u'p'));
    }

    EXPECT_EQ(ReadWholeFile(IniPath()), before);
    EXPECT_EQ(QDir(FFolder.path()).entryList(QDir::Files), QStringList { u"Vantelo.ini"_s })
        << "no temporary file is left";
    // The value is kept in memory and reaches the file with the next write that succeeds.
    EXPECT_EQ(storage.ReadString(u"savepath"_s), QString(4096, u'p'));
    // This write comes after the limit is lifted, so it must carry savepath along with the new
    // language.
    storage.WriteString(u"language"_s, u"fr"_s);
    TStorage reader;
    reader.AssignFile(IniPath());
    EXPECT_EQ(reader.ReadString(u"savepath"_s), QString(4096, u'p'));
    EXPECT_EQ(reader.ReadString(u"language"_s), u"fr"_s);
}

} // namespace
