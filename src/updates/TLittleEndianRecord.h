#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QtEndian>

#include <optional>

// The fixed-size part of a ZIP record, read whole so that its fields can be picked by offset.
class TLittleEndianRecord
{
public:
    // Reads size bytes at the device's position; nothing when the device holds fewer.
    static std::optional<TLittleEndianRecord> Read(QIODevice &device, qsizetype size);

    bool StartsWith(QByteArrayView signature) const { return FBytes.startsWith(signature); }
    quint16 U16(qsizetype offset) const { return qFromLittleEndian<quint16>(FBytes.constData() + offset); }
    quint32 U32(qsizetype offset) const { return qFromLittleEndian<quint32>(FBytes.constData() + offset); }

private:
    explicit TLittleEndianRecord(QByteArray bytes)
        : FBytes(std::move(bytes))
    {
    }

    QByteArray FBytes;
};
