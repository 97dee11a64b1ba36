#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

// Decodes a statement file's bytes the way banks' files need it: a byte-order mark (UTF-8,
// UTF-16 LE/BE) decides when there is one; otherwise, or when the marked text does not decode,
// the system ANSI code page (the mark then stays in the text).
QString DecodeStatementBytes(QByteArrayView bytes);

// Lines end at CR, LF or CR LF; a final line break does not start another line.
//
// A statement has a million short lines; one allocation each would cost more than reading it.
// So the lines share the text's buffer: its line breaks become the lines' terminating nulls,
// and the buffer lives as long as any line does. Changing a line copies it, as usual.
QStringList SplitStatementLines(QString text);

// The lines of a regular file, or nothing when it cannot be read (missing, a folder, a pipe,
// no permission).
std::optional<QStringList> ReadStatementLines(const QString &fileName);
