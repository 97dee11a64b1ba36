#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

// Writes small ZIP archives for the tests, including the shapes the reader must refuse.
class TZipBuilder
{
public:
    static constexpr quint16 Stored = 0;
    static constexpr quint16 Deflated = 8;

    struct TEntry
    {
        QByteArray Name;
        QByteArray Content;
        quint16 Method = Stored;
        bool Folder = false;
        // Sizes only in a descriptor after the data; the local header carries zeros.
        bool DataDescriptor = false;
        // When set, the central directory claims this uncompressed size instead of the real one.
        qint64 ClaimedSize = -1;
        // When set, the headers claim this CRC-32 instead of the real one.
        std::optional<quint32> ClaimedCrc = std::nullopt;
    };

    TZipBuilder &Add(TEntry entry);
    TZipBuilder &AddStored(const QByteArray &name, const QByteArray &content);
    TZipBuilder &AddDeflated(const QByteArray &name, const QByteArray &content);
    TZipBuilder &SetComment(const QByteArray &comment);

    QByteArray Build() const;

    static QByteArray RawDeflate(const QByteArray &content);

private:
    QList<TEntry> FEntries;
    QByteArray FComment;
};
