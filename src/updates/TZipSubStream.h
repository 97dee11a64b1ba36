#pragma once

#include <QIODevice>

// A read-only view of a window of another device, such as one entry's data inside an archive.
// Several views may share the base device: each one positions it before every read. The base
// device must outlive the view.
class TZipSubStream : public QIODevice
{
    Q_OBJECT

public:
    TZipSubStream(QIODevice &base, qint64 offset, qint64 size);

    bool isSequential() const override { return false; }
    qint64 size() const override { return FSize; }
    // Fails with "negative position" or "invalid position" outside the window.
    bool seek(qint64 position) override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    QIODevice &FBase;
    const qint64 FOffset;
    const qint64 FSize;
    qint64 FPosition = 0;
};
