#pragma once

#include <QString>

// What the bytes of a file given as a statement show before any reader sees them: whether
// there is anything to read, whether it is text at all, and whether an OFX document in it
// reaches its end. Only the start and the end of the file are looked at.
struct TStatementFileLook
{
    // Nothing but blanks.
    bool Empty = false;
    // Bytes no statement holds: a picture, a document or an archive renamed.
    bool Binary = false;
    // Starts an OFX document whose closing tag is missing: the file was cut off.
    bool EndsEarly = false;

    static TStatementFileLook Of(const QString &fileName);
};
