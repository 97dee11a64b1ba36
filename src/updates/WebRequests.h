#pragma once

#include "updates/TFormField.h"
#include "updates/TTransferLimits.h"
#include "updates/UpdateCallbacks.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>

// The program's three exchanges with the web. Each one uses a fresh client, shows no message and
// reports a failed exchange (no connection, TLS, time-out, an error or redirect status) through
// its result; the caller decides what the user sees. Response texts are decoded with the system's
// ANSI code page (see DecodeSystemAnsi).

struct TWebTextResult
{
    bool Ok = false;
    QString Text; // empty when the exchange failed
};

// GET into memory, within the limits (a body longer than their MaxBytes fails).
TWebTextResult WebGetText(const QString &address, const TTransferLimits &limits);

// How often a download reports its progress and asks whether to stop, whether or not data came.
inline constexpr std::chrono::milliseconds DownloadPollInterval { 50 };

// GET into a file, within the limits. The transfer runs on a thread of its own; the calling
// thread meanwhile reports progress and asks whether to stop every DownloadPollInterval, so a
// window that processes its messages from those callbacks stays responsive, and a stop is seen
// even while no data comes. A failed or cancelled download leaves no file. When sha256 is given,
// it receives the SHA-256 of the body, computed as the body arrived. Throws TFileError, before
// any request is sent, when the target file cannot be created.
bool WebDownloadFile(const QString &address, const QString &targetPath, const TTransferLimits &limits,
    const TUpdateProgressProc &progress, const TUpdateCancelProc &cancel, QByteArray *sha256 = nullptr);

// POST of a multipart/form-data body: the text fields in the given order, then the file under
// fileFieldName with its own file name and a content type chosen from its extension.
TWebTextResult WebPostMultipart(
    const QString &address, const QList<TFormField> &fields, const QString &fileFieldName, const QString &filePath);
