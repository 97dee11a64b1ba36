#pragma once

#include "writers/IQIFLineSink.h"
#include "writers/TQIFTextLines.h"

#include <QByteArray>

class TQIFFileEncoding;

// QIF lines encoded onto the end of a file's bytes as they are written, so that a large file
// never exists as a whole in UTF-16. The target's character sets all keep ASCII as it is, and
// nearly every line is ASCII: such a line is narrowed straight into the bytes. From a line
// with another character on, lines wait as text for the encoder, until a record without such
// a character ends or much text is waiting; they are encoded in one go, which costs less than
// one converter call per line.
class TQIFEncodedLines final : public IQIFLineSink
{
public:
    TQIFEncodedLines(const TQIFFileEncoding &encoding, QByteArray &bytes);
    // Encodes what is waiting and trims the bytes to what was written.
    ~TQIFEncodedLines() override;

    TQIFEncodedLines(const TQIFEncodedLines &) = delete;
    TQIFEncodedLines &operator=(const TQIFEncodedLines &) = delete;

    void AddField(QChar letter, QStringView value) override;
    void AddLine(QStringView line) override;
    void RecordEnded() override;

private:
    // Ends a line narrowed into the room from start on; false when it could not be narrowed
    // (end is null), so that nothing of it counts as written.
    bool endNarrowLine(const char *start, char *end);
    void noteWaitingText(QStringView text);
    void encodeWaitingText();
    // Room for `length` more bytes after the written ones; returns where they go.
    char *room(qsizetype length);

    const TQIFFileEncoding &FEncoding;
    // Written bytes, then room that is not written yet.
    QByteArray &FBytes;
    qsizetype FLength;
    TQIFTextLines FWaiting;
    bool FRecordHasOtherCharacters = false;
};
