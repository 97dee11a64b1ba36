#include "workspace/StatementText.h"

#include "helpers/CodePage.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <new>
#include <stdexcept>

namespace {

const QByteArrayView utf8Mark("\xEF\xBB\xBF", 3);

struct TUtf16Mark
{
    QByteArrayView Bytes;
    QStringDecoder::Encoding Encoding;
};

const TUtf16Mark utf16Marks[] = {
    {QByteArrayView("\xFF\xFE", 2), QStringDecoder::Utf16LE},
    {QByteArrayView("\xFE\xFF", 2), QStringDecoder::Utf16BE},
};

// The text after a UTF-8 mark is kept as it is: the lines are held in UTF-8.
std::optional<TStatementLines> readUtf8Marked(QByteArray &bytes)
{
    if (!bytes.startsWith(utf8Mark) || !IsValidUtf8(QByteArrayView(bytes).sliced(utf8Mark.size())))
        return std::nullopt;
    bytes.remove(0, utf8Mark.size());
    return TStatementLines(std::move(bytes));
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

} // namespace

TStatementLines DecodeStatementLines(QByteArray bytes)
{
    if (std::optional<TStatementLines> lines = readUtf8Marked(bytes))
        return *std::move(lines);
    if (std::optional<TStatementLines> lines = readUtf16Marked(bytes))
        return *std::move(lines);
    return TStatementLines(SystemAnsiToUtf8(std::move(bytes)));
}

std::optional<TStatementLines> ReadStatementLines(const QString &fileName)
{
    // Only regular files: opening a pipe or a device would block or never end.
    if (!QFileInfo(fileName).isFile())
        return std::nullopt;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    try {
        return DecodeStatementLines(std::move(bytes));
    } catch (const std::length_error &) {
        return std::nullopt;
    } catch (const std::bad_alloc &) {
        return std::nullopt;
    }
}
