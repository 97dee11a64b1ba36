/*
 * Tests the two streams the zip reader reads through. TZipSubStream is a read-only window onto a
 * range of a shared base device. TInflateStream decompresses raw deflate data from a device handed
 * to it by unique_ptr. The window tests cover its bounds, keeping its own position over a shared
 * base, seeking and refusing writes. The inflater tests cover reads of uneven sizes, bytes after
 * the compressed data and the error text for broken input.
 */
#include "TZipBuilder.h"

#include "updates/TInflateStream.h"
#include "updates/TZipSubStream.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ZipSubStream : public testing::Test
{
protected:
    ZipSubStream()
    {
        FBase.setData("0123456789");
        FBase.open(QIODevice::ReadOnly);
    }

    QBuffer FBase;
};

TEST_F(ZipSubStream, ReadsOnlyItsWindow)
{
    // Offset 2 and length 5 over "0123456789" cover "23456". Reading past the window gives nothing
    // rather than "7".
    TZipSubStream window(FBase, 2, 5);
    EXPECT_EQ(window.size(), 5);
    EXPECT_EQ(window.readAll(), QByteArray("23456"));
    EXPECT_TRUE(window.atEnd());
    EXPECT_EQ(window.read(1), QByteArray());
}

TEST_F(ZipSubStream, StopsWhereTheBaseEnds)
{
    // The window asks for 5 bytes from offset 8, but the base holds only 2 more, so the read stops
    // after "89".
    TZipSubStream window(FBase, 8, 5);
    EXPECT_EQ(window.readAll(), QByteArray("89"));
}

TEST_F(ZipSubStream, ViewsSharingTheBaseDoNotDisturbEachOther)
{
    // Each window keeps its own position, so interleaved reads never move the other's place in the
    // shared base.
    TZipSubStream first(FBase, 0, 5);
    TZipSubStream second(FBase, 5, 5);
    EXPECT_EQ(first.read(2), QByteArray("01"));
    EXPECT_EQ(second.read(2), QByteArray("56"));
    EXPECT_EQ(first.read(2), QByteArray("23"));
    EXPECT_EQ(second.read(3), QByteArray("789"));
}

struct TSeekCase
{
    qint64 Position;
    bool Accepted;
    const char16_t *Error;
    const char *Following; // what a read of two bytes gives afterwards
};

class ZipSubStreamSeek : public ZipSubStream, public testing::WithParamInterface<TSeekCase>
{
};

TEST_P(ZipSubStreamSeek, StaysInsideTheWindow)
{
    const TSeekCase &seek = GetParam();
    // After read(1) the position is 1, and seek positions count from the window start. Seeking to
    // 3 lands on '5' and reads "56". Seeking to 5 is the end and reads nothing. A refused seek
    // keeps position 1, so the next read gives "34".
    TZipSubStream window(FBase, 2, 5);
    window.read(1);
    EXPECT_EQ(window.seek(seek.Position), seek.Accepted);
    if (!seek.Accepted) {
        EXPECT_EQ(window.errorString(), QString::fromUtf16(seek.Error));
    }
    EXPECT_EQ(window.read(2), QByteArray(seek.Following));
}

INSTANTIATE_TEST_SUITE_P(Positions, ZipSubStreamSeek,
    testing::Values(TSeekCase { 0, true, u"", "23" }, TSeekCase { 3, true, u"", "56" }, TSeekCase { 5, true, u"", "" },
        TSeekCase { 6, false, u"invalid position", "34" }, TSeekCase { -1, false, u"negative position", "34" }));

TEST_F(ZipSubStream, RefusesWriting)
{
    TZipSubStream window(FBase, 0, 5);
    EXPECT_EQ(window.write("x", 1), -1);
}

std::unique_ptr<QIODevice> BufferOver(const QByteArray &bytes)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

QByteArray Patterned(qsizetype size)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < size; ++i)
        bytes.append(char((i * 31 + i / 97) & 0xFF));
    return bytes;
}

TEST(InflateStream, InflatesInPiecesOfAnySize)
{
    const QByteArray content = Patterned(300000);
    TInflateStream stream(BufferOver(TZipBuilder::RawDeflate(content)));
    // Reads of 1, 7 and then 10007 bytes make the piece edges fall at uneven places.
    QByteArray inflated = stream.read(1);
    inflated += stream.read(7);
    // The size bound stops the loop if the stream kept giving data beyond the content.
    while (!stream.atEnd() && inflated.size() < content.size() * 2) {
        const QByteArray piece = stream.read(10007);
        if (piece.isEmpty())
            break;
        inflated += piece;
    }
    EXPECT_EQ(inflated, content);
}

TEST(InflateStream, IgnoresBytesAfterTheEndOfTheCompressedData)
{
    TInflateStream stream(BufferOver(TZipBuilder::RawDeflate("program") + "trailing"));
    EXPECT_EQ(stream.readAll(), QByteArray("program"));
}

struct TBrokenCase
{
    const char *Fault;
    QByteArray Data;
    const char16_t *Error;
};

class InflateStreamBroken : public testing::TestWithParam<TBrokenCase>
{
};

TEST_P(InflateStreamBroken, ReportsAReadError)
{
    TInflateStream stream(BufferOver(GetParam().Data));
    // A 1 MiB buffer per read. got keeps the last result, so after the loop it shows whether
    // reading stopped on an error (-1) or on a plain end (0).
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    qint64 got = 0;
    qint64 total = 0;
    while ((got = stream.read(buffer.data(), buffer.size())) > 0)
        total += got;
    EXPECT_EQ(got, -1);
    // The output stays under what the cut data would inflate to, so the error comes before the
    // output is complete.
    EXPECT_LT(total, 100000);
    EXPECT_EQ(stream.errorString(), QString::fromUtf16(GetParam().Error));
}

INSTANTIATE_TEST_SUITE_P(Faults, InflateStreamBroken,
    testing::Values(TBrokenCase { "cut short", TZipBuilder::RawDeflate(Patterned(100000)).left(500),
                        u"Unexpected end of compressed data" },
        TBrokenCase { "empty", QByteArray(), u"Unexpected end of compressed data" },
        TBrokenCase { "invalid block type", QByteArray("\xFF\xFF\xFF\xFF", 4), u"Corrupt compressed data" }),
    [](const testing::TestParamInfo<TBrokenCase> &info) {
        std::string name = info.param.Fault;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

} // namespace
