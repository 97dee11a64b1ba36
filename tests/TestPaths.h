#pragma once

#include <QFile>
#include <QString>

#include "helpers/CodePage.h"

#include <gtest/gtest.h>

inline QString TestDataPath(const QString &relative) { return QStringLiteral(VANTELO_TEST_DATA_DIR "/") + relative; }

// Real statements from public projects, kept beside the repository; tests that use them
// skip when the folder is not there.
inline QString CorpusPath() { return QStringLiteral(VANTELO_CORPUS_DIR); }

// A corpus file's text as the program reads a statement on a UTF-8 system: UTF-8 when the
// bytes are valid UTF-8, else Windows-1252, without a leading byte-order mark. A file that
// cannot be read fails the test.
inline QString ReadCorpusText(const QString &relativePath)
{
    QFile file(CorpusPath() + u'/' + relativePath);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << relativePath.toStdString();
        return {};
    }
    const QByteArray bytes = file.readAll();
    QString text = IsValidUtf8(bytes) ? QString::fromUtf8(bytes) : DecodeFromCharset(bytes, "CP1252");
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}
