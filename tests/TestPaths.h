#pragma once

#include <QString>

inline QString TestDataPath(const QString &relative)
{
    return QStringLiteral(VANTELO_TEST_DATA_DIR "/") + relative;
}

// Real statements from public projects, kept beside the repository; tests that use them
// skip when the folder is not there.
inline QString CorpusPath()
{
    return QStringLiteral(VANTELO_CORPUS_DIR);
}
