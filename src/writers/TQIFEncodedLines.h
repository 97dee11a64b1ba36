#pragma once

#include "writers/IQIFLineSink.h"
#include "writers/TQIFTextLines.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

class TQIFFileEncoding;

// QIF lines encoded onto the end of a file's bytes as they are written, so that a large file
// never exists as a whole in UTF-16. The target's character sets all keep ASCII as it is, and
// nearly every line is ASCII: such a line is narrowed straight into the bytes. From a line
// with another character on, lines wait as text for the encoder, until a record without such
// a character ends or much text is waiting; they are encoded in one go, which costs less than
// one converter call per line.
//
// With a drain, the bytes go to it a piece at a time as records end, so that a large file is
// never held whole either; the bytes then keep only what is not drained yet.
class TQIFEncodedLines final : public IQIFLineSink
{
public:
    // Takes the written bytes; false when they could not be taken.
    using TDrain = std::function<bool(QByteArrayView)>;

    TQIFEncodedLines(const TQIFFileEncoding &encoding, QByteArray &bytes, TDrain drain = {});
    // Encodes what is waiting and trims the bytes to what was written.
    ~TQIFEncodedLines() override;

    TQIFEncodedLines(const TQIFEncodedLines &) = delete;
    TQIFEncodedLines &operator=(const TQIFEncodedLines &) = delete;

    void AddField(QChar letter, QStringView value) override;
    void AddLine(QStringView line) override;
    void RecordEnded() override;
    // Encodes what is waiting and hands every byte not drained yet to the drain; false when
    // the drain failed at any time (what came after a failure was dropped).
    bool Flush();

private:
    // Ends a line narrowed into the room from start on; false when it could not be narrowed
    // (end is null), so that nothing of it counts as written.
    bool endNarrowLine(const char *start, char *end);
    void noteWaitingText(QStringView text);
    void encodeWaitingText();
    void drain();
    // Room for `length` more bytes after the written ones; returns where they go.
    char *room(qsizetype length);

    const TQIFFileEncoding &FEncoding;
    // Written bytes, then room that is not written yet.
    QByteArray &FBytes;
    qsizetype FLength;
    TQIFTextLines FWaiting;
    TDrain FDrain;
    bool FDrained = true;
    bool FRecordHasOtherCharacters = false;
};
