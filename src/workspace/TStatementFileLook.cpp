#include "workspace/TStatementFileLook.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr qint64 HeadSize = 4096;
// A well-formed OFX file ends with its closing tag, at most followed by blank lines.
constexpr qint64 TailSize = 1024;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// Text files, in any single-byte code page or in UTF-8, hold no control characters other than
// blanks; a UTF-16 file holds zero bytes but says so with its byte-order mark.
bool looksBinary(const QByteArray &head)
{
    if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF"))
        return false;
    return std::any_of(head.cbegin(), head.cend(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 && !isBlank(c) && byte != 0x1A;
    });
}

} // namespace

TStatementFileLook TStatementFileLook::Of(const QString &fileName)
{
    TStatementFileLook look;
    // Opening a pipe or a device would block or never end; reading such a file fails later.
    if (!QFileInfo(fileName).isFile())
        return look;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return look;
    const QByteArray head = file.read(HeadSize);
    const qint64 size = file.size();
    if (size <= HeadSize && std::all_of(head.cbegin(), head.cend(), isBlank)) {
        look.Empty = true;
        return look;
    }
    look.Binary = looksBinary(head);
    if (look.Binary || !head.toUpper().contains("<OFX"))
        return look;
    if (!file.seek(std::max<qint64>(0, size - TailSize)))
        return look;
    look.EndsEarly = !file.read(TailSize).toUpper().contains("</OFX>");
    return look;
}
