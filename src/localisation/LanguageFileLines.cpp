/*
 * Strips a UTF-8 byte-order mark, decodes the rest and cuts the text at every CR, LF or CR LF;
 * ReadLanguageFileLines feeds it a whole file or built-in resource.
 */
#include "localisation/LanguageFileLines.h"

#include <QFile>

namespace {

constexpr char Utf8ByteOrderMark[] = "\xEF\xBB\xBF";

} // namespace

QStringList LanguageFileLines(const QByteArray &bytes)
{
    QByteArrayView content(bytes);
    if (content.startsWith(Utf8ByteOrderMark))
        content = content.sliced(3);
    const QString text = QString::fromUtf8(content);

    QStringList lines;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(lineStart, i - lineStart));
        // CR LF counts as one break; without stepping over the LF, an empty line would appear
        // between them.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        lineStart = i + 1;
    }
    // Text after the last break becomes a line: "a\n" gives ("a"), while "a\n\n" gives ("a", "").
    if (lineStart < text.size())
        lines.append(text.mid(lineStart));
    return lines;
}

std::optional<QStringList> ReadLanguageFileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return LanguageFileLines(file.readAll());
}
