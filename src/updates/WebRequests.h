#pragma once

#include "updates/TFormField.h"
#include "updates/UpdateCallbacks.h"

#include <QList>
#include <QString>

// The program's three exchanges with the web. Each one uses a fresh client, shows no message and
// reports a failed exchange (no connection, TLS, time-out, an error or redirect status) through
// its result; the caller decides what the user sees. Response texts are decoded with the system's
// ANSI code page (see DecodeSystemAnsi).

struct TWebTextResult
{
    bool Ok = false;
    QString Text; // empty when the exchange failed
};

// GET into memory; the read time-out limits every wait for data once connected (0 or less: no
// limit).
TWebTextResult WebGetText(const QString &address, int readTimeoutMs);

// GET into a file, reporting progress and asking whether to stop each time data arrives. A
// failed or cancelled download leaves no file. Throws TFileError, before any request is sent,
// when the target file cannot be created.
bool WebDownloadFile(const QString &address, const QString &targetPath, const TUpdateProgressProc &progress,
    const TUpdateCancelProc &cancel);

// POST of a multipart/form-data body: the text fields in the given order, then the file under
// fileFieldName with its own file name and a content type chosen from its extension.
TWebTextResult WebPostMultipart(
    const QString &address, const QList<TFormField> &fields, const QString &fileFieldName, const QString &filePath);
