#include "updates/ProgramVersionStamp.h"

#include <QByteArrayView>
#include <QFile>

#include <algorithm>
#include <string_view>

namespace {

constexpr char StampMark = '\x7f';
// The one copy of the stamp's prefix in the program: the search below takes it from here, so
// that no second copy, without a version, lies in the file.
[[gnu::used]] constexpr char OwnStamp[] = "\x7fvantelo-program-version:" VANTELO_VERSION "\x7f";
constexpr qsizetype PrefixSize = qsizetype(std::string_view(OwnStamp).find(':') + 1);
constexpr qsizetype MaxVersionSize = 64;
constexpr qint64 ChunkSize = 1024 * 1024;

QByteArrayView prefix() { return QByteArrayView(OwnStamp, PrefixSize); }

// The version in the stamp at the start of bytes, when one ends there.
std::optional<TVersionNumber> stampedVersion(QByteArrayView bytes)
{
    const QByteArrayView text = bytes.sliced(PrefixSize).first(std::min(MaxVersionSize, bytes.size() - PrefixSize));
    const qsizetype end = text.indexOf(StampMark);
    if (end < 0)
        return std::nullopt;
    return TVersionNumber::Parse(QString::fromLatin1(text.first(end)));
}

} // namespace

TVersionNumber OwnProgramVersion() { return *stampedVersion(QByteArrayView(OwnStamp, sizeof(OwnStamp) - 1)); }

QByteArray ProgramVersionStampFor(const QString &version)
{
    return prefix().toByteArray() + version.toLatin1() + StampMark;
}

std::optional<TVersionNumber> ReadProgramVersion(const QString &path)
{
    QFile program(path);
    if (!program.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Chunks overlap by a whole stamp, so that one lying across a border is seen whole.
    constexpr qint64 Overlap = PrefixSize + MaxVersionSize;
    QByteArray window;
    for (;;) {
        const QByteArray chunk = program.read(ChunkSize);
        if (chunk.isEmpty())
            return std::nullopt;
        window = window.right(Overlap) + chunk;
        for (qsizetype at = window.indexOf(prefix()); at >= 0; at = window.indexOf(prefix(), at + 1)) {
            if (const std::optional<TVersionNumber> version = stampedVersion(QByteArrayView(window).sliced(at)))
                return version;
        }
    }
}
