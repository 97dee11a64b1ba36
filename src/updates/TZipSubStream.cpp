#include "updates/TZipSubStream.h"

#include <algorithm>

TZipSubStream::TZipSubStream(QIODevice &base, qint64 offset, qint64 size)
    : FBase(base)
    , FOffset(offset)
    , FSize(size)
{
    // Unbuffered, so that pos() is always the window position this view last used.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool TZipSubStream::seek(qint64 position)
{
    if (position < 0) {
        setErrorString(QStringLiteral("negative position"));
        return false;
    }
    if (position > FSize) {
        setErrorString(QStringLiteral("invalid position"));
        return false;
    }
    FPosition = position;
    return QIODevice::seek(position);
}

qint64 TZipSubStream::readData(char *data, qint64 maxSize)
{
    const qint64 wanted = std::min(maxSize, FSize - FPosition);
    // A window may reach past the end of a damaged archive: there is nothing more to read there.
    if (wanted <= 0 || FOffset + FPosition >= FBase.size())
        return 0;
    if (!FBase.seek(FOffset + FPosition)) {
        setErrorString(FBase.errorString());
        return -1;
    }
    const qint64 got = FBase.read(data, wanted);
    if (got < 0) {
        setErrorString(FBase.errorString());
        return -1;
    }
    FPosition += got;
    return got;
}

qint64 TZipSubStream::writeData(const char *, qint64)
{
    setErrorString(QStringLiteral("Unsupported feature"));
    return -1;
}
