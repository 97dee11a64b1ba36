#include "workspace/StatementText.h"

#include "helpers/CodePage.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

struct TByteOrderMark
{
    QByteArrayView Bytes;
    QStringDecoder::Encoding Encoding;
};

const TByteOrderMark byteOrderMarks[] = {
    {QByteArrayView("\xEF\xBB\xBF", 3), QStringDecoder::Utf8},
    {QByteArrayView("\xFF\xFE", 2), QStringDecoder::Utf16LE},
    {QByteArrayView("\xFE\xFF", 2), QStringDecoder::Utf16BE},
};

std::optional<QString> decodeMarkedText(QByteArrayView bytes)
{
    for (const TByteOrderMark &mark : byteOrderMarks) {
        if (!bytes.startsWith(mark.Bytes))
            continue;
        QStringDecoder decoder(mark.Encoding, QStringDecoder::Flag::Stateless);
        QString text = decoder.decode(bytes.sliced(mark.Bytes.size()));
        if (decoder.hasError())
            return std::nullopt;
        return text;
    }
    return std::nullopt;
}

} // namespace

QString DecodeStatementBytes(QByteArrayView bytes)
{
    if (std::optional<QString> marked = decodeMarkedText(bytes))
        return *std::move(marked);
    return DecodeSystemAnsi(bytes);
}

QStringList SplitStatementLines(QString text)
{
    QStringList lines;
    const qsizetype size = text.size();
    QChar *data = text.data(); // detaches: the buffer is ours to change
    const auto appendLine = [&text, &lines](qsizetype from, qsizetype length) {
        QString::DataPointer shared = text.data_ptr(); // one more reference to the buffer
        shared.ptr += from;
        shared.size = length;
        lines.append(QString(std::move(shared)));
    };
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = data[i];
        if (c != u'\r' && c != u'\n')
            continue;
        data[i] = QChar(u'\0');
        appendLine(lineStart, i - lineStart);
        if (c == u'\r' && i + 1 < size && data[i + 1] == u'\n')
            ++i;
        lineStart = i + 1;
    }
    if (lineStart < size)
        appendLine(lineStart, size - lineStart);
    return lines;
}

std::optional<QStringList> ReadStatementLines(const QString &fileName)
{
    // Only regular files: opening a pipe or a device would block or never end.
    if (!QFileInfo(fileName).isFile())
        return std::nullopt;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return SplitStatementLines(DecodeStatementBytes(bytes));
}
