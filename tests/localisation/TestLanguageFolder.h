#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A temporary search folder for language files.
class TTestLanguageFolder
{
public:
    TTestLanguageFolder();

    // The folder with a trailing separator, as the translator keeps it.
    QString Path() const;
    // Writes code + ".lng" with exactly these bytes; returns its full path.
    QString Write(const QString &code, const QByteArray &bytes) const;

private:
    QTemporaryDir FDir;
};
