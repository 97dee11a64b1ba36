/*
 * Tests SaveFileSafely, which takes either a whole byte array or a callback that produces the
 * contents piece by piece through a TWritePiece. Each case runs in its own QTemporaryDir.
 * Afterwards it checks both the target's contents and that the folder holds no other entry, so a
 * failed save must keep the old file and leave nothing partial behind. Errors come back through
 * the optional QString pointer. The failure cases are a missing parent, a parent that is a file, a
 * folder at the target path, a read-only folder and a file size limit.
 */
#include "helpers/SafeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const QByteArray OldContents("old file\r\n");
const QByteArray NewContents("!Type:Bank\r\nD03/05'2018\r\nT-45.10\r\n^\r\n");

class SafeFileWriterTest : public ::testing::Test
{
protected:
    // An ASSERT in SetUp stops the test before its body runs, so no case writes to an invalid
    // path.
    void SetUp() override { ASSERT_TRUE(Folder.isValid()); }

    // The name may contain a slash, giving a path inside a subfolder of the temporary folder.
    QString PathOf(const char *name) const { return Folder.filePath(QString::fromUtf8(name)); }

    static void WriteOldFile(const QString &path)
    {
        QFile file(path);
        // In a void helper an ASSERT returns only from the helper, not from the calling test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(OldContents);
    }

    static QByteArray Contents(const QString &path)
    {
        QFile file(path);
        // An unreadable or missing file gives an empty array, so comparisons with the expected
        // contents fail instead of throwing.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList Entries(const QString &folder) const
    {
        // Hidden is included so that dot-named leftovers on Unix also appear and break the
        // single-entry comparisons.
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir Folder;
};

TEST_F(SafeFileWriterTest, WritesANewFile)
{
    QString error;
    EXPECT_TRUE(SaveFileSafely(PathOf("out.qif"), NewContents, &error)) << error.toStdString();
    EXPECT_EQ(Contents(PathOf("out.qif")), NewContents);
    EXPECT_EQ(Entries(Folder.path()), QStringList { QStringLiteral("out.qif") });
}

TEST_F(SafeFileWriterTest, ReplacesAnExistingFile)
{
    WriteOldFile(PathOf("out.qif"));
    EXPECT_TRUE(SaveFileSafely(PathOf("out.qif"), NewContents));
    EXPECT_EQ(Contents(PathOf("out.qif")), NewContents);
    EXPECT_EQ(Entries(Folder.path()), QStringList { QStringLiteral("out.qif") });
}

TEST_F(SafeFileWriterTest, ContentsWrittenInPieces)
{
    WriteOldFile(PathOf("out.qif"));
    // The callback reports success only if both writes succeed, and the pieces end up joined in
    // the order they were written.
    EXPECT_TRUE(SaveFileSafely(PathOf("out.qif"),
        [](const TWritePiece &write) { return write(QByteArrayView("first ")) && write(QByteArrayView("second")); }));
    EXPECT_EQ(Contents(PathOf("out.qif")), QByteArray("first second"));

    // Contents that could not all be made leave the old file.
    EXPECT_FALSE(SaveFileSafely(PathOf("out.qif"), [](const TWritePiece &write) {
        write(QByteArrayView("half"));
        // Returning false after a successful write must still count as failure, leaving the
        // earlier file whole and no partial file beside it.
        return false;
    }));
    EXPECT_EQ(Contents(PathOf("out.qif")), QByteArray("first second"));
    EXPECT_EQ(Entries(Folder.path()), QStringList { QStringLiteral("out.qif") });
}

TEST_F(SafeFileWriterTest, MissingFolderFails)
{
    QString error;
    EXPECT_FALSE(SaveFileSafely(PathOf("missing/out.qif"), NewContents, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(Entries(Folder.path()).isEmpty());
}

TEST_F(SafeFileWriterTest, ParentThatIsAFileFails)
{
    WriteOldFile(PathOf("notafolder"));
    QString error;
    EXPECT_FALSE(SaveFileSafely(PathOf("notafolder/out.qif"), NewContents, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Contents(PathOf("notafolder")), OldContents);
    EXPECT_EQ(Entries(Folder.path()), QStringList { QStringLiteral("notafolder") });
}

TEST_F(SafeFileWriterTest, FolderInThePlaceOfTheFileIsLeftAlone)
{
    ASSERT_TRUE(QDir(Folder.path()).mkdir(QStringLiteral("out.qif")));
    WriteOldFile(PathOf("out.qif/inside.txt"));
    QString error;
    EXPECT_FALSE(SaveFileSafely(PathOf("out.qif"), NewContents, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Contents(PathOf("out.qif/inside.txt")), OldContents);
    EXPECT_EQ(Entries(Folder.path()), QStringList { QStringLiteral("out.qif") });
}

// Root ignores folder permissions, so this case can only be shown for other users; the
// full-disk case below shows the same guarantee for everyone.
TEST_F(SafeFileWriterTest, ReadOnlyFolderKeepsTheOldFile)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root: folder permissions do not apply";
    const QString folder = PathOf("readonly");
    ASSERT_TRUE(QDir(Folder.path()).mkdir(QStringLiteral("readonly")));
    WriteOldFile(folder + QStringLiteral("/out.qif"));
    // Read and execute alone let the old file be read but forbid creating or renaming entries in
    // the folder.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));

    QString error;
    const bool saved = SaveFileSafely(folder + QStringLiteral("/out.qif"), NewContents, &error);
    // Entries are listed while the folder is still read-only. Write permission is then restored
    // before any check, so QTemporaryDir can remove the folder however the checks turn out.
    const QStringList entries = Entries(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_FALSE(saved);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Contents(folder + QStringLiteral("/out.qif")), OldContents);
    EXPECT_EQ(entries, QStringList { QStringLiteral("out.qif") });
}

// Limits the size of files this process may write, as a full disk does; restores the limit
// and the signal that a write over the limit raises.
class TScopedFileSizeLimit
{
public:
    // SIGXFSZ is ignored so that a write past the limit fails with an error the writer can report,
    // instead of ending the process.
    explicit TScopedFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &FPrevious);
        FPreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = FPrevious;
        limit.rlim_cur = bytes;
        // Only the soft limit changes; the hard limit is kept. IsActive reports whether setrlimit
        // accepted the new limit.
        FActive = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    // The previous limit and signal handler are restored in the destructor.
    ~TScopedFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &FPrevious);
        std::signal(SIGXFSZ, FPreviousHandler);
    }
    // Copying is deleted so that only one object ever restores the limit.
    TScopedFileSizeLimit(const TScopedFileSizeLimit &) = delete;
    TScopedFileSizeLimit &operator=(const TScopedFileSizeLimit &) = delete;

    bool IsActive() const { return FActive; }

private:
    rlimit FPrevious {};
    void (*FPreviousHandler)(int) = nullptr;
    bool FActive = false;
};

TEST_F(SafeFileWriterTest, FullDiskKeepsTheOldFileAndLeavesNoPartialFile)
{
    WriteOldFile(PathOf("out.qif"));
    // One megabyte is well past the 64 KiB limit set below.
    const QByteArray large(1024 * 1024, 'x');
    bool saved = true;
    QString error;
    {
        // The limit lives only inside this block, so reading back the file and cleaning up the
        // folder run without it.
        TScopedFileSizeLimit limit(64 * 1024);
        ASSERT_TRUE(limit.IsActive());
        saved = SaveFileSafely(PathOf("out.qif"), large, &error);
    }
    EXPECT_FALSE(saved);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Contents(PathOf("out.qif")), OldContents);
    EXPECT_EQ(Entries(Folder.path()), QStringList { QStringLiteral("out.qif") });
}

} // namespace
