#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// Takes UTF-8 CSV text apart into records as RFC 4180 has them: fields between delimiters,
// quoted fields that hold delimiters, line breaks and doubled quotes. Every other byte passes
// unchanged, so the multi-byte characters of UTF-8 need no care. A record ends at LF, CR LF
// or CR outside quotes; a line break inside a quoted field becomes a space, as a mapped value
// stays on one line.
class TCsvSplitter
{
public:
    struct TRecord
    {
        QStringList Fields;
        // The record's text as the file has it (without its final line break), for rules that
        // look at whole lines and for messages.
        QByteArrayView Raw;
        // 1-based line of the file where the record starts.
        int Line = 0;
    };

    TCsvSplitter(QByteArrayView utf8, char delimiter);

    // False at the end of the text.
    bool Next(TRecord &record);
    // The line where the next record starts.
    int NextLine() const { return FLine; }
    // Back to the first record.
    void Rewind();

private:
    QByteArrayView FText;
    char FDelimiter;
    qsizetype FPosition = 0;
    int FLine = 1;
    QByteArray FField;
};
