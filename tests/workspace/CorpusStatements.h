#pragma once

#include "TestPaths.h"
#include "workspace/TConversionWorkspace.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// The statements of the corpus, named as the program opens them: a statement under a name the
// program does not open is copied under an OFX name.
class TCorpusStatements
{
public:
    static QStringList Paths()
    {
        QFile manifest(CorpusPath() + QStringLiteral("/MANIFEST.tsv"));
        if (!manifest.open(QIODevice::ReadOnly))
            return {};
        QStringList paths;
        const QStringList rows = QString::fromUtf8(manifest.readAll()).split(u'\n', Qt::SkipEmptyParts);
        for (qsizetype i = 1; i < rows.size(); ++i)
            paths << rows[i].section(u'\t', 0, 0);
        return paths;
    }

    QString OpenableName(const QString &path)
    {
        const QString full = CorpusPath() + u'/' + path;
        if (TConversionWorkspace::CanOpen(full))
            return full;
        const QString copy = FCopies.filePath(QString::number(FCopyCount++) + QStringLiteral(".ofx"));
        QFile::copy(full, copy);
        return copy;
    }

private:
    QTemporaryDir FCopies;
    int FCopyCount = 0;
};
