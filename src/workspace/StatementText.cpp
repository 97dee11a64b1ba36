#include "workspace/StatementText.h"

#include "helpers/CodePage.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

const QByteArrayView utf8Mark("\xEF\xBB\xBF", 3);

struct TUtf16Mark
{
    QByteArrayView Bytes;
    QStringDecoder::Encoding Encoding;
};

const TUtf16Mark utf16Marks[] = {
    { QByteArrayView("\xFF\xFE", 2), QStringDecoder::Utf16LE },
    { QByteArrayView("\xFE\xFF", 2), QStringDecoder::Utf16BE },
};

bool startsWithUtf16Mark(QByteArrayView bytes)
{
    return std::any_of(std::begin(utf16Marks), std::end(utf16Marks),
        [bytes](const TUtf16Mark &mark) { return bytes.startsWith(mark.Bytes); });
}

std::optional<TStatementLines> readUtf16Marked(QByteArrayView bytes)
{
    for (const TUtf16Mark &mark : utf16Marks) {
        if (!bytes.startsWith(mark.Bytes))
            continue;
        QStringDecoder decoder(mark.Encoding, QStringDecoder::Flag::Stateless);
        const QString text = decoder.decode(bytes.sliced(mark.Bytes.size()));
        if (decoder.hasError())
            return std::nullopt;
        return TStatementLines::FromText(text);
    }
    return std::nullopt;
}

// What a file's bytes are, learnt a piece at a time so that the file is never held whole.
struct TByteKind
{
    bool Ascii = true;
    bool Utf8 = true;
};

std::optional<TByteKind> byteKindOf(QFile &file, qint64 from)
{
    constexpr qint64 PieceSize = 256 * 1024;
    if (!file.seek(from))
        return std::nullopt;
    TByteKind kind;
    QByteArray piece;
    const auto check = [&kind](QByteArrayView bytes) {
        if (kind.Ascii && IsAscii(bytes))
            return;
        kind.Ascii = false;
        kind.Utf8 = kind.Utf8 && IsValidUtf8(bytes);
    };
    for (;;) {
        const qsizetype kept = piece.size();
        piece.resize(kept + PieceSize);
        const qint64 read = file.read(piece.data() + kept, PieceSize);
        if (read < 0)
            return std::nullopt;
        piece.resize(kept + read);
        if (read == 0) {
            check(piece);
            return kind;
        }
        // Pieces end after a line feed, which is never inside a UTF-8 sequence. Only the bytes
        // just read can hold one: what was kept comes after the previous piece's last.
        const qsizetype lineFeed = QByteArrayView(piece).sliced(kept).lastIndexOf('\n');
        const qsizetype end = lineFeed < 0 ? 0 : kept + lineFeed + 1;
        check(QByteArrayView(piece).first(end));
        // Moved to the front by hand: remove() would leave the room at the front, not behind.
        std::memmove(piece.data(), piece.constData() + end, size_t(piece.size() - end));
        piece.resize(piece.size() - end);
        if (!kind.Ascii && !kind.Utf8)
            return kind;
    }
}

// Text that needs converting is converted whole, in memory: only the rare statement in a
// legacy code page or in UTF-16 pays for it.
std::optional<TStatementLines> readConverted(QFile &file)
{
    if (!file.seek(0))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return DecodeStatementLines(std::move(bytes));
}

std::optional<TStatementLines> readStatementFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray start = file.peek(utf8Mark.size());
    if (startsWithUtf16Mark(start))
        return readConverted(file);
    const qint64 textStart = start.startsWith(utf8Mark) ? utf8Mark.size() : 0;
    const std::optional<TByteKind> kind = byteKindOf(file, textStart);
    if (!kind)
        return std::nullopt;
    // The bytes can be read as they are, without a mark: UTF-8 after a mark, ASCII anywhere,
    // UTF-8 where the system code page reads UTF-8.
    if (kind->Ascii || (kind->Utf8 && (textStart > 0 || SystemAnsiReadsUtf8())))
        return TStatementLines::FromUtf8File(fileName, textStart);
    return readConverted(file);
}

} // namespace

TStatementLines DecodeStatementLines(QByteArray bytes)
{
    if (bytes.startsWith(utf8Mark) && IsValidUtf8(QByteArrayView(bytes).sliced(utf8Mark.size()))) {
        bytes.remove(0, utf8Mark.size());
        return TStatementLines(std::move(bytes));
    }
    if (std::optional<TStatementLines> lines = readUtf16Marked(bytes))
        return *std::move(lines);
    return TStatementLines(SystemAnsiToUtf8(std::move(bytes)));
}

std::optional<TStatementLines> ReadStatementLines(const QString &fileName)
{
    // Only regular files: opening a pipe or a device would block or never end.
    if (!QFileInfo(fileName).isFile())
        return std::nullopt;
    try {
        return readStatementFile(fileName);
    } catch (const std::bad_alloc &) {
        return std::nullopt;
    }
}
