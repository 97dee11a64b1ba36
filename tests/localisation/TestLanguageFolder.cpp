/*
 * Path is the QTemporaryDir path with a slash appended, and Write creates or overwrites code.lng
 * in that folder.
 */
#include "TestLanguageFolder.h"

#include <QFile>

#include <gtest/gtest.h>

TTestLanguageFolder::TTestLanguageFolder() { EXPECT_TRUE(FDir.isValid()); }

QString TTestLanguageFolder::Path() const { return FDir.path() + u'/'; }

QString TTestLanguageFolder::Write(const QString &code, const QByteArray &bytes) const
{
    const QString path = Path() + code + QStringLiteral(".lng");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}
