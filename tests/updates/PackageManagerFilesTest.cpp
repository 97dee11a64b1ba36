/*
 * Checks IsPackageManagerFile against dpkg-query's own path, which a package must own, a file just
 * created in a temporary folder, and a wildcard that would match the packaged path.
 */
#include "updates/PackageManagerFiles.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(PackageManagerFiles, KnowsTheFilesOfInstalledPackages)
{
    const QString packaged = QStandardPaths::findExecutable(u"dpkg-query"_s);
    // Skipped rather than failed where dpkg is absent.
    if (packaged.isEmpty())
        GTEST_SKIP() << "no dpkg on this system";
    EXPECT_TRUE(IsPackageManagerFile(packaged));

    QTemporaryDir folder;
    const QString own = folder.filePath(u"vantelo"_s);
    QFile file(own);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_FALSE(IsPackageManagerFile(own));
    // dpkg takes its argument as a pattern; only the very path counts.
    EXPECT_FALSE(IsPackageManagerFile(packaged.left(packaged.size() - 1) + u'*'));
}

} // namespace
