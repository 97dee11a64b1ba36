/*
 * Runs the release signing script through bash on a program file with a version stamp, using a
 * fresh private key, both in a temporary folder. It then reads the script's output with the
 * program's own code: TUpdateInformation::Parse, TUpdateManifest::Verify, IsSignedBy and
 * ExtractProgramFile. Further tests check what --public-key prints, and that bad input makes the
 * script exit non-zero, report an error and write neither file.
 */
#include "TSigningKey.h"

#include "updates/ExtractProgramFile.h"
#include "updates/ProgramVersionStamp.h"
#include "updates/TUpdateInformation.h"
#include "updates/TUpdateManifest.h"
#include "updates/UpdateSignature.h"

#include <QCryptographicHash>
#include <QDateTime>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

const QByteArray NewProgram = QByteArray("\x7f"
                                         "ELF the new program ")
                                  .repeated(500)
    + ProgramVersionStampFor(u"3.1.0.0"_s) + QByteArray("the rest of the program");

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct TRun
{
    // -1 stays when the script timed out or did not exit normally.
    int Status = -1;
    QString Output;
    QString Errors;
};

// The maker's side of a release: a new program, a private key kept outside the repository, and
// the script that writes the archive and the information file.
class SignUpdateScriptTest : public testing::Test
{
protected:
    // Writes the program and the private key in PEM form, ready to be passed to the script as
    // paths.
    SignUpdateScriptTest()
    {
        QFile program(ProgramPath());
        EXPECT_TRUE(program.open(QIODevice::WriteOnly));
        program.write(NewProgram);
        QFile key(KeyPath());
        EXPECT_TRUE(key.open(QIODevice::WriteOnly));
        key.write(FKey.PrivateKeyPem());
    }

    QString ProgramPath() const { return FFolder.filePath(u"vantelo"_s); }
    QString KeyPath() const { return FFolder.filePath(u"signing.pem"_s); }
    // With no name this is the release folder itself, ending in a slash, which the script receives
    // as its output location.
    QString Output(const QString &name = {}) const { return FFolder.filePath(u"release/"_s + name); }

    // Waits up to 60 seconds. A timeout gives the default TRun, and an abnormal exit gives status
    // -1.
    static TRun Run(const QStringList &arguments)
    {
        QProcess script;
        script.start(u"bash"_s, QStringList { QStringLiteral(VANTELO_SIGN_UPDATE_SCRIPT) } + arguments);
        if (!script.waitForFinished(60000))
            return {};
        return { script.exitStatus() == QProcess::NormalExit ? script.exitCode() : -1,
            QString::fromUtf8(script.readAllStandardOutput()), QString::fromUtf8(script.readAllStandardError()) };
    }

    TSigningKey FKey;
    QTemporaryDir FFolder;
};

TEST_F(SignUpdateScriptTest, WritesAnArchiveAndInformationThatTheProgramAccepts)
{
    // Arguments in the script's order: program, version, description, key file, output folder.
    const TRun run = Run({ ProgramPath(), u"3.1.0.0"_s, u"Faster loading; reads QFX 2.2"_s, KeyPath(), Output() });
    ASSERT_EQ(run.Status, 0) << run.Errors.toStdString();
    // Exactly these two files, sorted by name.
    EXPECT_EQ(QDir(Output()).entryList(QDir::Files, QDir::Name), (QStringList { u"vantelo.inf"_s, u"vantelo.zip"_s }));

    const QByteArray archive = readFile(Output(u"vantelo.zip"_s));
    const QString text = QString::fromUtf8(readFile(Output(u"vantelo.inf"_s)));
    const TUpdateInformation information = TUpdateInformation::Parse(text);
    EXPECT_EQ(information.Version, u"3.1.0.0"_s);
    EXPECT_EQ(information.Description, u"Faster loading; reads QFX 2.2"_s);
    const std::optional<TUpdateManifest> manifest = TUpdateManifest::Verify(information, FKey.PublicKey());
    ASSERT_TRUE(manifest.has_value()) << text.toStdString();
    EXPECT_EQ(manifest->VersionText, u"3.1.0.0"_s);
    EXPECT_EQ(manifest->Archive, u"vantelo.zip"_s);
    EXPECT_EQ(manifest->Size, archive.size());
    EXPECT_EQ(manifest->Sha256, QCryptographicHash::hash(archive, QCryptographicHash::Sha256));
    // The signed time must lie within two minutes of now.
    EXPECT_LE(std::abs(manifest->Signed.secsTo(QDateTime::currentDateTimeUtc())), 120);
    // For the versions that checked only the archive's own signature.
    const QString archiveSignature = text.section(u"\nsignature="_s, 1).section(u'\n', 0, 0);
    EXPECT_TRUE(IsSignedBy(archive, archiveSignature, FKey.PublicKey()));

    // Downloaded, the archive is saved under the program's setup name.
    QTemporaryDir download;
    ASSERT_TRUE(QFile::copy(Output(u"vantelo.zip"_s), download.filePath(u"Vantelo.zip"_s)));
    // An empty path means nothing could be extracted.
    const QString extracted = ExtractProgramFile(download.filePath(u"Vantelo.zip"_s));
    ASSERT_FALSE(extracted.isEmpty());
    EXPECT_EQ(readFile(extracted), NewProgram);
}

TEST_F(SignUpdateScriptTest, PrintsThePublicKeyThatTheProgramHolds)
{
    const TRun run = Run({ u"--public-key"_s, KeyPath() });
    ASSERT_EQ(run.Status, 0) << run.Errors.toStdString();
    // The printed key is base64 on one line; trimming removes the trailing newline.
    EXPECT_EQ(QByteArray::fromBase64(run.Output.trimmed().toLatin1()), FKey.PublicKey());
}

struct TRefusalCase
{
    const char *Name;
    QString Version;
    QString Description;
    // False removes the program file before the run.
    bool ProgramThere;
};

void PrintTo(const TRefusalCase &refusal, std::ostream *stream) { *stream << refusal.Name; }

class SignUpdateScriptRefusal : public SignUpdateScriptTest, public testing::WithParamInterface<TRefusalCase>
{
};

// Every one of these would give a file that older programs misread, or no program at all.
TEST_P(SignUpdateScriptRefusal, WritesNothing)
{
    const TRefusalCase &refusal = GetParam();
    // Only NoProgram runs the script without a program file.
    if (!refusal.ProgramThere) {
        ASSERT_TRUE(QFile::remove(ProgramPath()));
    }
    const TRun run = Run({ ProgramPath(), refusal.Version, refusal.Description, KeyPath(), Output() });
    EXPECT_NE(run.Status, 0);
    EXPECT_FALSE(run.Errors.isEmpty());
    EXPECT_FALSE(QFile::exists(Output(u"vantelo.inf"_s)));
    EXPECT_FALSE(QFile::exists(Output(u"vantelo.zip"_s)));
}

// Each case breaks one input: a version line that is empty, spans two lines or carries a tag; a
// version the file's stamp contradicts; a description with a line break or a carriage return; or
// no program file.
INSTANTIATE_TEST_SUITE_P(Releases, SignUpdateScriptRefusal,
    testing::Values(TRefusalCase { "EmptyVersion", {}, u"Faster"_s, true },
        TRefusalCase { "VersionOfTwoLines", u"3.1\nsignature=x"_s, u"Faster"_s, true },
        TRefusalCase { "VersionWithATag", u"3.1.0.0-beta"_s, u"Faster"_s, true },
        // The program file carries 3.1.0.0.
        TRefusalCase { "ProgramOfAnotherVersion", u"3.2.0.0"_s, u"Faster"_s, true },
        TRefusalCase { "DescriptionOfTwoLines", u"3.1.0.0"_s, u"Faster\nversion=9"_s, true },
        TRefusalCase { "DescriptionWithACarriageReturn", u"3.1.0.0"_s, u"Faster\rversion=9"_s, true },
        TRefusalCase { "NoProgram", u"3.1.0.0"_s, u"Faster"_s, false }),
    [](const testing::TestParamInfo<TRefusalCase> &info) { return std::string(info.param.Name); });

} // namespace
