#pragma once

#include "updates/TFormField.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A multipart/form-data body (RFC 7578) with its parts in the order they were added. Names and
// values travel as UTF-8.
class TMultipartBody
{
public:
    struct TEncoded
    {
        QByteArray ContentType; // "multipart/form-data; boundary=..."
        QByteArray Body;
    };

    void AddField(const TFormField &field);
    void AddFile(
        const QString &name, const QString &fileName, const QByteArray &contentType, const QByteArray &content);

    // Chooses a boundary that occurs in no part and lays the parts out.
    TEncoded Encode() const;

private:
    QList<QByteArray> FParts; // each part's header lines, a blank line and its content
};
