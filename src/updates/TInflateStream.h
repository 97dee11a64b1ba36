#pragma once

#include <QByteArray>
#include <QIODevice>

#include <memory>

#include <zlib.h>

// Reads raw DEFLATE data (no zlib header) from a source device it owns and hands out the
// inflated bytes. Damaged data, or a source that ends before the compressed stream does, is a
// read error.
class TInflateStream : public QIODevice
{
    Q_OBJECT

public:
    explicit TInflateStream(std::unique_ptr<QIODevice> source);
    ~TInflateStream() override;

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    bool RefillInput();
    qint64 Fail(const QString &reason, qint64 produced);

    std::unique_ptr<QIODevice> FSource;
    z_stream FInflater {};
    QByteArray FInput;
    bool FFinished = false;
    bool FFailed = false;
};
