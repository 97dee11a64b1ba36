/*
 * Tests ExtractProgramFile, which reads a zip archive and writes the entry named like the archive
 * without its extension beside it as an executable file. It returns that file's path, or an empty
 * string when nothing was extracted. Archives come from TZipBuilder or from stored test data. A
 * parameter table of built archives checks name matching, sizes, CRCs and methods. In every
 * refused case no partial program may remain.
 */
#include "TZipBuilder.h"
#include "TestPaths.h"

#include "updates/ExtractProgramFile.h"
#include "updates/TFileError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// 1080 bytes, 27 characters repeated 40 times, so the size-limit test has an exact byte count.
const QByteArray Program = QByteArray("#!/bin/sh\necho new program\n").repeated(40);

// Gives an empty array when the file cannot be opened, so a missing program reads as empty.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class ExtractProgramFileTest : public testing::Test
{
protected:
    QString ArchivePath() const { return FFolder.filePath(u"Vantelo.zip"_s); }
    QString ProgramPath() const { return FFolder.filePath(u"Vantelo"_s); }
    QString WriteArchive(const QByteArray &bytes) const
    {
        WriteFile(ArchivePath(), bytes);
        return ArchivePath();
    }

    QTemporaryDir FFolder;
};

// The program's name is the archive's name without .zip: Vantelo.zip yields the entry Vantelo,
// written to Vantelo in the same folder.
TEST_F(ExtractProgramFileTest, WritesTheEntryNamedLikeTheArchiveBesideItAndMakesItExecutable)
{
    const QString result = ExtractProgramFile(WriteArchive(TZipBuilder().AddDeflated("Vantelo", Program).Build()));
    EXPECT_EQ(result, ProgramPath());
    EXPECT_EQ(ReadFile(ProgramPath()), Program);
    EXPECT_TRUE(QFileInfo(ProgramPath()).isExecutable());
}

TEST_F(ExtractProgramFileTest, ReplacesAnOlderProgramFile)
{
    // The old file is 5000 bytes and the entry is 5. Reading back exactly "short" shows the old
    // content did not survive past the new end.
    WriteFile(ProgramPath(), QByteArray(5000, 'o'));
    EXPECT_EQ(ExtractProgramFile(WriteArchive(TZipBuilder().AddStored("Vantelo", "short").Build())), ProgramPath());
    EXPECT_EQ(ReadFile(ProgramPath()), QByteArray("short"));
}

TEST_F(ExtractProgramFileTest, ReadsTheArchiveOfAZipTool)
{
    QFile::copy(TestDataPath(u"updates/zip-tool-deflated.zip"_s), ArchivePath());
    EXPECT_EQ(ExtractProgramFile(ArchivePath()), ProgramPath());
    EXPECT_EQ(ReadFile(ProgramPath()), Program);
}

TEST_F(ExtractProgramFileTest, GivesNothingForAnArchiveWrittenWithDataDescriptors)
{
    // Written by a streaming zip writer: the local header carries no sizes.
    QFile::copy(TestDataPath(u"updates/data-descriptor.zip"_s), ArchivePath());
    EXPECT_EQ(ExtractProgramFile(ArchivePath()), QString());
    EXPECT_FALSE(QFile::exists(ProgramPath()));
}

TEST_F(ExtractProgramFileTest, GivesNothingWhenTheArchiveIsMissing)
{
    EXPECT_EQ(ExtractProgramFile(ArchivePath()), QString());
    EXPECT_FALSE(QFile::exists(ProgramPath()));
}

// A folder standing at the program's path makes creating the file fail. This is reported by
// throwing TFileError, unlike the empty result given for bad archives.
TEST_F(ExtractProgramFileTest, RaisesWhenTheProgramFileCannotBeCreated)
{
    WriteArchive(TZipBuilder().AddStored("Vantelo", Program).Build());
    ASSERT_TRUE(QDir(FFolder.path()).mkdir(u"Vantelo"_s));
    EXPECT_THROW(ExtractProgramFile(ArchivePath()), TFileError);
}

TEST_F(ExtractProgramFileTest, LeavesAnArchiveWithoutExtensionAlone)
{
    // The program file would be the archive itself.
    const QString archive = FFolder.filePath(u"update.d/Vantelo"_s);
    ASSERT_TRUE(QDir(FFolder.path()).mkdir(u"update.d"_s));
    const QByteArray bytes = TZipBuilder().AddStored("Vantelo", Program).Build();
    WriteFile(archive, bytes);
    EXPECT_EQ(ExtractProgramFile(archive), QString());
    EXPECT_EQ(ReadFile(archive), bytes);
}

TEST_F(ExtractProgramFileTest, GivesNothingForAnEntryLargerThanTheLimit)
{
    const QString archive = WriteArchive(TZipBuilder().AddDeflated("Vantelo", Program).Build());
    // The optional second argument caps the entry's size. One byte under the program's size is
    // refused and exactly its size is accepted, so the limit is inclusive.
    EXPECT_EQ(ExtractProgramFile(archive, Program.size() - 1), QString());
    EXPECT_FALSE(QFile::exists(ProgramPath()));
    EXPECT_EQ(ExtractProgramFile(archive, Program.size()), ProgramPath());
}

struct TExtractCase
{
    const char *Name;
    QByteArray Archive;
    QByteArray Expected; // empty: nothing extracted
};

class ExtractProgramFileCases : public ExtractProgramFileTest, public testing::WithParamInterface<TExtractCase>
{
};

TEST_P(ExtractProgramFileCases, CopiesExactlyTheCentralDirectorySizeOrGivesNothing)
{
    const TExtractCase &extract = GetParam();
    const QString result = ExtractProgramFile(WriteArchive(extract.Archive));
    // A refused case must also leave no program file, so a problem found partway through (wrong
    // CRC, short data, bad deflate stream) must not leave the written part behind.
    if (extract.Expected.isEmpty()) {
        EXPECT_EQ(result, QString());
        EXPECT_FALSE(QFile::exists(ProgramPath())) << "a half-written program was left behind";
        return;
    }
    EXPECT_EQ(result, ProgramPath());
    EXPECT_EQ(ReadFile(ProgramPath()), extract.Expected);
}

// Eight bytes from offset 37 are set to 0xFF, damaging the start of the deflate stream while
// leaving the headers untouched.
QByteArray WithCorruptDeflateData()
{
    QByteArray archive = TZipBuilder().AddDeflated("Vantelo", Program).Build();
    // The data follows the 30-byte local header and the 7-byte name.
    for (qsizetype offset = 37; offset < 45; ++offset)
        archive[offset] = char(0xFF);
    return archive;
}

// TEntry fields are given in order: name, data, method (0 and 8 are the zip format's stored and
// deflated), folder flag, data-descriptor flag, claimed size and claimed CRC-32.
std::vector<TExtractCase> ExtractCases()
{
    using TEntry = TZipBuilder::TEntry;
    QByteArray junk = QByteArray("not a zip archive at all ").repeated(20);
    // Matching ignores case and a leading drive prefix, but a folder part or .. is refused. Data
    // is accepted only when its CRC-32 over the claimed size matches the claimed CRC, so
    // claimed_size_and_crc_smaller_than_data yields just "abc".
    return {
        { "stored", TZipBuilder().AddStored("Vantelo", Program).Build(), Program },
        { "deflated", TZipBuilder().AddDeflated("Vantelo", Program).Build(), Program },
        { "upper_case_name", TZipBuilder().AddStored("VANTELO", Program).Build(), Program },
        { "drive_prefix_is_ignored", TZipBuilder().AddStored("C:\\Vantelo", Program).Build(), Program },
        { "among_other_entries", TZipBuilder().AddStored("readme.txt", "hello").AddDeflated("Vantelo", Program).Build(),
            Program },
        // The CRC-32 of all six bytes is not that of the three the directory claims.
        { "claimed_size_smaller_than_data",
            TZipBuilder().Add(TEntry { "Vantelo", "abcdef", 0, false, false, 3 }).Build(), {} },
        { "claimed_size_and_crc_smaller_than_data",
            TZipBuilder().Add(TEntry { "Vantelo", "abcdef", 0, false, false, 3, 0x352441C2 }).Build(), "abc" },
        { "stored_with_a_wrong_crc", TZipBuilder().Add(TEntry { "Vantelo", Program, 0, false, false, -1, 0 }).Build(),
            {} },
        { "deflated_with_a_wrong_crc",
            TZipBuilder().Add(TEntry { "Vantelo", Program, 8, false, false, -1, 0x12345678 }).Build(), {} },
        { "folder_part_in_name", TZipBuilder().AddStored("bin\\Vantelo", Program).Build(), {} },
        { "parent_folder_in_name", TZipBuilder().AddStored("../Vantelo", Program).Build(), {} },
        { "folder_entry", TZipBuilder().Add(TEntry { "Vantelo", {}, 0, true }).Build(), {} },
        { "stored_with_data_descriptor", TZipBuilder().Add(TEntry { "Vantelo", Program, 0, false, true }).Build(), {} },
        { "deflated_with_data_descriptor", TZipBuilder().Add(TEntry { "Vantelo", Program, 8, false, true }).Build(),
            {} },
        { "unsupported_method", TZipBuilder().Add(TEntry { "Vantelo", Program, 12 }).Build(), {} },
        { "stored_shorter_than_claimed",
            TZipBuilder().Add(TEntry { "Vantelo", Program, 0, false, false, Program.size() + 1 }).Build(), {} },
        { "deflated_shorter_than_claimed",
            TZipBuilder().Add(TEntry { "Vantelo", Program, 8, false, false, Program.size() + 1 }).Build(), {} },
        { "corrupt_deflate_data", WithCorruptDeflateData(), {} },
        { "truncated_archive", TZipBuilder().AddStored("Vantelo", Program).Build().chopped(30), {} },
        { "junk", junk, {} },
    };
}

// Names each instance after its case's Name, which gtest needs to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Archives, ExtractProgramFileCases, testing::ValuesIn(ExtractCases()),
    [](const testing::TestParamInfo<TExtractCase> &info) { return std::string(info.param.Name); });

} // namespace
