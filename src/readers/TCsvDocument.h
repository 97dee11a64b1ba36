#pragma once

#include "readers/TCsvProblem.h"
#include "readers/TCsvProfile.h"
#include "readers/TCsvSplitter.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

// A CSV statement's text laid out as a profile reads it: decoded to UTF-8, its delimiter, the
// header line with the lines above it, and the data rows below it up to the end rule, without
// empty lines and the lines the profile skips.
class TCsvDocument
{
public:
    TCsvDocument(const QByteArray &bytes, const TCsvProfile &profile);

    QByteArrayView Text() const { return FUtf8; }
    char Delimiter() const { return FDelimiter; }
    // False when the profile's header rule finds no header line.
    bool HeaderFound() const { return FHeaderFound; }
    // Empty for a file read without a header.
    const QStringList &Header() const { return FHeader; }
    // The header's line in the file, 1-based; 0 without a header.
    int HeaderLine() const { return FHeaderLine; }
    // The number of columns: the header's, or the data's most common width.
    qsizetype Width() const { return FWidth; }
    // The text of the lines above the header (or above the data, without a header).
    const QStringList &Preamble() const { return FPreamble; }

    // The data rows, front to back.
    class TRows
    {
    public:
        explicit TRows(const TCsvDocument &document);
        bool Next(TCsvSplitter::TRecord &record);

    private:
        const TCsvDocument &FDocument;
        TCsvSplitter FSplitter;
        bool FEnded = false;
    };
    TRows Rows() const { return TRows(*this); }

    // The first lines of a file, decoded the automatic way, for matching profiles by content.
    static QStringList FirstLines(const QByteArray &bytes, int count);

private:
    void findHeader(const TCsvProfile &profile);

    const TCsvProfile &FProfile;
    QByteArray FUtf8;
    char FDelimiter = ',';
    bool FHeaderFound = true;
    QStringList FHeader;
    qsizetype FWidth = 0;
    QStringList FPreamble;
    int FHeaderLine = 0;
    // Where the data starts.
    int FDataLine = 1;
};

// Whether a value reads as a date or an amount: the automatic header rule takes a line holding
// one for data.
bool CsvLooksLikeValue(const QString &field);
