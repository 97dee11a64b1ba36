/*
 * Tests the zip reader against archives built in memory by TZipBuilder, against archives with
 * single bytes changed at chosen header offsets, and against one archive file read from disk.
 * TOpenedArchive keeps the bytes and a read-only QBuffer over them alongside its TZipArchive,
 * which reads through that buffer when entries are later opened. Parameterised suites cover
 * compression method numbers, name lookup, name normalisation and damaged archives. Each kind of
 * damage is expected to fail Open with the same message. The offsets that tests change follow the
 * zip record layouts: the local header starts the archive, the central header is found by its
 * signature, and the end record is found last.
 */
#include "TZipBuilder.h"
#include "TestPaths.h"

#include "updates/TFileError.h"
#include "updates/TZipArchive.h"
#include "updates/TZipEntry.h"
#include "updates/TZipError.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// An archive held in memory, opened the way the reader opens a file.
class TOpenedArchive
{
public:
    // The buffer points at the member copy FBytes, not at the argument, because ReadEntry reads
    // through FBuffer long after the constructor returns. Open may raise TZipError, which
    // ZipErrorOf catches.
    explicit TOpenedArchive(const QByteArray &bytes)
        : FBytes(bytes)
    {
        FBuffer.setBuffer(&FBytes);
        FBuffer.open(QIODevice::ReadOnly);
        Archive.Open(FBuffer);
    }

    // An unknown name gives an empty array, the same as an empty entry would, so tests that must
    // tell the two apart call OpenFile directly.
    QByteArray ReadEntry(const QString &name) const
    {
        const std::unique_ptr<QIODevice> stream = Archive.OpenFile(name);
        return stream ? stream->readAll() : QByteArray();
    }

    TZipArchive Archive;

private:
    QByteArray FBytes;
    QBuffer FBuffer;
};

// Gives the message of the TZipError raised while opening the bytes, or an empty string when they
// open without error.
QString ZipErrorOf(const QByteArray &bytes)
{
    try {
        TOpenedArchive opened(bytes);
    } catch (const TZipError &error) {
        return error.Message();
    }
    return {};
}

QByteArray SampleArchive()
{
    // The damage cases change bytes of this archive, so its first local header and first central
    // header both belong to the stored readme entry.
    return TZipBuilder().AddStored("readme.txt", "read me").AddDeflated("Vantelo", QByteArray(5000, 'v')).Build();
}

TEST(ZipArchive, ListsEntriesInCentralDirectoryOrderWithTheirSizes)
{
    // The folder entry is passed as a whole entry record so that its folder flag can be set.
    const TOpenedArchive opened(TZipBuilder()
                                    .AddStored("first.txt", "one")
                                    .AddDeflated("second.bin", QByteArray(1000, 'x'))
                                    .Add({ "docs/", {}, TZipBuilder::Stored, true })
                                    .Build());
    const TZipEntries &entries = opened.Archive.ZipEntries();
    ASSERT_EQ(entries.Count(), 3);
    EXPECT_EQ(entries[0].FileName(), u"first.txt"_s);
    EXPECT_EQ(entries[1].FileName(), u"second.bin"_s);
    EXPECT_EQ(entries[2].FileName(), u"docs/"_s);
    EXPECT_EQ(entries[0].CompressionMethod(), TCompressionMethod::cmStored);
    EXPECT_EQ(entries[1].CompressionMethod(), TCompressionMethod::cmDeflated);
    EXPECT_FALSE(entries[1].IsFolder());
    EXPECT_TRUE(entries[2].IsFolder());
    EXPECT_EQ(entries.GetUncompressedSize(u"second.bin"_s), 1000u);
    // A name with no entry reports size 0 instead of raising.
    EXPECT_EQ(entries.GetUncompressedSize(u"missing.bin"_s), 0u);
}

TEST(ZipArchive, ReadsStoredAndDeflatedEntries)
{
    QByteArray large;
    // Letters in a shifting order, 200000 of them, so that both streams must be read in many
    // pieces.
    for (int i = 0; i < 200000; ++i)
        large.append(char('a' + (i * 7 + i / 13) % 26));
    const TOpenedArchive opened(
        TZipBuilder().AddStored("stored.bin", large).AddDeflated("deflated.bin", large).Build());
    EXPECT_EQ(opened.ReadEntry(u"stored.bin"_s), large);
    EXPECT_EQ(opened.ReadEntry(u"deflated.bin"_s), large);
}

TEST(ZipArchive, OpenFileGivesNothingForAnUnknownName)
{
    const TOpenedArchive opened(SampleArchive());
    // Unknown names give no stream and raise nothing, unlike folder entries below.
    EXPECT_EQ(opened.Archive.OpenFile(u"Vantelo.exe"_s), nullptr);
}

TEST(ZipArchive, FindsTheEndRecordBehindALongComment)
{
    // 300 bytes of comment push the record out of the first 256-byte search window.
    const QByteArray archive = TZipBuilder().AddStored("Vantelo", "program").SetComment(QByteArray(300, 'c')).Build();
    const TOpenedArchive opened(archive);
    EXPECT_EQ(opened.ReadEntry(u"Vantelo"_s), QByteArray("program"));
}

TEST(ZipArchive, FindsASignatureLyingAcrossTwoSearchWindows)
{
    // The comment length puts the signature's first bytes in the second window and the rest in
    // the first one.
    for (int commentLength = 230; commentLength <= 240; ++commentLength) {
        const QByteArray archive
            = TZipBuilder().AddStored("Vantelo", "program").SetComment(QByteArray(commentLength, 'c')).Build();
        const TOpenedArchive opened(archive);
        EXPECT_EQ(opened.ReadEntry(u"Vantelo"_s), QByteArray("program")) << "comment length " << commentLength;
    }
}

TEST(ZipArchive, OpeningAFolderEntryRaises)
{
    const TOpenedArchive opened(TZipBuilder().Add({ "bin/", {}, TZipBuilder::Stored, true }).Build());
    try {
        opened.Archive.OpenFile(u"bin/"_s);
        FAIL() << "no error raised";
    } catch (const TZipError &error) {
        EXPECT_EQ(error.Message(), u"Can't get the stream for folder"_s);
    }
}

struct TMethodCase
{
    quint16 Method;
    bool Readable;
};

class ZipCompressionMethod : public testing::TestWithParam<TMethodCase>
{
};

// Sets the method number in the local and the central header of an archive's only entry.
QByteArray WithMethodNumber(QByteArray archive, quint16 method)
{
    // The central header's method field lies 10 bytes past its signature. The local header's
    // method field is at offset 8, because the only entry's local header starts the archive.
    const qsizetype central = archive.indexOf("PK\x01\x02");
    for (const qsizetype offset : { qsizetype(8), central + 10 }) {
        // Little-endian order, low byte first: for 0x0108 the first byte becomes 0x08 and the next
        // 0x01.
        archive[offset] = char(method & 0xFF);
        archive[offset + 1] = char(method >> 8);
    }
    return archive;
}

TEST_P(ZipCompressionMethod, OnlyTheLowByteOfStoredOrDeflatedIsReadable)
{
    const TMethodCase &method = GetParam();
    const QByteArray content("payload");
    // The builder is chosen by the low byte, so the payload really is in that format. For example
    // 0x0108 is built deflated, while 0x0100, 9 and 12 are built stored and then relabelled.
    const bool deflated = (method.Method & 0xFF) == TZipBuilder::Deflated;
    const QByteArray built = deflated ? TZipBuilder().AddDeflated("entry", content).Build()
                                      : TZipBuilder().AddStored("entry", content).Build();
    const TOpenedArchive opened(WithMethodNumber(built, method.Method));
    if (method.Readable) {
        EXPECT_EQ(opened.ReadEntry(u"entry"_s), content);
        return;
    }
    try {
        opened.Archive.OpenFile(u"entry"_s);
        FAIL() << "no error raised";
    } catch (const TZipError &error) {
        EXPECT_EQ(error.Message(), u"Unsupported compression method"_s);
    }
}

// 0x0100 and 0x0108 keep a high byte set and still read, so only the low byte decides. Any other
// low byte lets Open succeed in the constructor and raises only on OpenFile.
INSTANTIATE_TEST_SUITE_P(Methods, ZipCompressionMethod,
    testing::Values(TMethodCase { 0, true }, TMethodCase { 8, true }, TMethodCase { 0x0100, true },
        TMethodCase { 0x0108, true }, TMethodCase { 1, false }, TMethodCase { 9, false }, TMethodCase { 12, false },
        TMethodCase { 14, false }, TMethodCase { 99, false }));

struct TLookupCase
{
    const char *StoredName;
    const char16_t *RequestedName;
    bool Found;
};

class ZipEntryLookup : public testing::TestWithParam<TLookupCase>
{
};

TEST_P(ZipEntryLookup, FindsNamesWithoutRegardToAsciiCaseOrSlashStyle)
{
    const TLookupCase &lookup = GetParam();
    const TOpenedArchive opened(TZipBuilder().AddStored(lookup.StoredName, "content").Build());
    // Find and OpenFile are both checked, so the same rules hold for reading as for listing.
    const bool found = opened.Archive.ZipEntries().Find(QString::fromUtf16(lookup.RequestedName)) != nullptr;
    EXPECT_EQ(found, lookup.Found);
    EXPECT_EQ(opened.Archive.OpenFile(QString::fromUtf16(lookup.RequestedName)) != nullptr, lookup.Found);
}

// Stored names go through the same drive and slash handling as requested ones. A backslash path
// matches its slash form, but a name inside a folder never matches the bare file name.
INSTANTIATE_TEST_SUITE_P(Names, ZipEntryLookup,
    testing::Values(TLookupCase { "VANTELO.EXE", u"Vantelo.exe", true },
        TLookupCase { "Vantelo.exe", u"VANTELO.EXE", true }, TLookupCase { "setup.exe", u"C:\\setup.exe", true },
        TLookupCase { "C:\\setup.exe", u"Setup.EXE", true }, TLookupCase { "/setup.exe", u"setup.exe", true },
        TLookupCase { "bin\\Vantelo.exe", u"bin/vantelo.exe", true },
        TLookupCase { "bin\\Vantelo.exe", u"Vantelo.exe", false },
        TLookupCase { "bin/Vantelo.exe", u"Vantelo.exe", false },
        // Only ASCII letters fold: other letters must match exactly.
        TLookupCase { "\xC3\x84rger.txt", u"\u00C4rger.txt", true },
        TLookupCase { "\xC3\x84rger.txt", u"\u00E4rger.txt", false }));

struct TNormaliseCase
{
    const char16_t *Name;
    const char16_t *Normalised;
};

class ZipNameNormalisation : public testing::TestWithParam<TNormaliseCase>
{
};

TEST_P(ZipNameNormalisation, DropsDrivePrefixAndOneLeadingSlash)
{
    EXPECT_EQ(TZipEntry::NormaliseName(QString::fromUtf16(GetParam().Name)), QString::fromUtf16(GetParam().Normalised));
}

// A drive letter with its backslash is removed, backslashes become slashes and only one leading
// slash is dropped, so a UNC name keeps one. A name starting with ':/' stays as it is.
INSTANTIATE_TEST_SUITE_P(Names, ZipNameNormalisation,
    testing::Values(TNormaliseCase { u"bin\\Vantelo.exe", u"bin/Vantelo.exe" },
        TNormaliseCase { u"C:\\bin\\Vantelo.exe", u"bin/Vantelo.exe" },
        TNormaliseCase { u"\\\\server\\share", u"/server/share" }, TNormaliseCase { u"//twice", u"/twice" },
        TNormaliseCase { u":/rooted", u":/rooted" }, TNormaliseCase { u"Vantelo", u"Vantelo" }));

TEST(ZipArchive, LaterEntryWinsWhenTwoShareAName)
{
    // The two names differ only in ASCII case, so they collide on lookup. Both stay listed, but
    // the later one is read.
    const TOpenedArchive opened(TZipBuilder().AddStored("Vantelo", "old").AddStored("VANTELO", "new").Build());
    EXPECT_EQ(opened.Archive.ZipEntries().Count(), 2);
    EXPECT_EQ(opened.ReadEntry(u"vantelo"_s), QByteArray("new"));
}

QByteArray WithByteChanged(QByteArray bytes, qsizetype offset, char value)
{
    bytes[offset] = value;
    return bytes;
}

struct TDamageCase
{
    const char *Fault;
    QByteArray Bytes;
};

class ZipDamagedArchive : public testing::TestWithParam<TDamageCase>
{
};

// Every kind of damage gives the one open message, so the text does not tell which check failed.
TEST_P(ZipDamagedArchive, IsRejected) { EXPECT_EQ(ZipErrorOf(GetParam().Bytes), u"Can't open zip archive"_s); }

std::vector<TDamageCase> DamagedArchives()
{
    const QByteArray good = SampleArchive();
    const qsizetype central = good.indexOf("PK\x01\x02");
    const qsizetype end = good.lastIndexOf("PK\x05\x06");
    // The 4-byte signature plus 18 zero bytes make a bare end record with no entry before it.
    QByteArray emptyEndRecord("PK\x05\x06", 4);
    emptyEndRecord.append(18, '\0');
    // In the end record, +10 is the total entry count and +19 the high byte of the directory
    // offset. In the central header, +29 is the high byte of the name length and +45 the high byte
    // of the local header offset. Writing 0x7F into a high byte pushes the value far past this
    // small archive, and a count of 3 exceeds the two entries present.
    return {
        { "empty file", QByteArray() },
        { "only an end record of 22 bytes", emptyEndRecord },
        { "junk text", QByteArray(2000, 'j') },
        { "end record cut short", good.left(good.size() - 5) },
        { "end signature damaged", WithByteChanged(good, end + 3, 'x') },
        { "central directory cut off", good.left(central + 20) + good.mid(end) },
        { "central header signature damaged", WithByteChanged(good, central, 'X') },
        { "entry count beyond the directory", WithByteChanged(good, end + 10, 3) },
        { "directory offset beyond the file", WithByteChanged(good, end + 19, 0x7F) },
        { "local header signature damaged", WithByteChanged(good, 0, 'X') },
        { "local header offset beyond the file", WithByteChanged(good, central + 45, 0x7F) },
        { "name longer than the file", WithByteChanged(good, central + 29, 0x7F) },
    };
}

// gtest parameter names allow only letters, digits and underscores, so spaces in the fault text
// become underscores.
INSTANTIATE_TEST_SUITE_P(Faults, ZipDamagedArchive, testing::ValuesIn(DamagedArchives()),
    [](const testing::TestParamInfo<TDamageCase> &info) {
        std::string name = info.param.Fault;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(ZipArchive, OpenArchiveRaisesForAMissingFile)
{
    // The folder exists but nothing is created in it, so the path names no file.
    const QTemporaryDir folder;
    const QString missing = folder.filePath(u"missing.zip"_s);
    TZipArchive archive;
    try {
        archive.OpenArchive(missing);
        FAIL() << "no error raised";
    } catch (const TFileError &error) {
        // Failing to open the file raises TFileError, not TZipError, and its message carries the
        // path.
        EXPECT_EQ(error.Message(), u"Cannot open file "_s + missing);
    }
}

TEST(ZipArchive, ReadsAnArchiveWrittenByInfoZip)
{
    // Info-ZIP adds extra fields to both headers, which must be skipped.
    TZipArchive archive;
    archive.OpenArchive(TestDataPath(u"updates/zip-tool-deflated.zip"_s));
    const std::unique_ptr<QIODevice> stream = archive.OpenFile(u"Vantelo"_s);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->readAll(), QByteArray("#!/bin/sh\necho new program\n").repeated(40));
}

} // namespace
