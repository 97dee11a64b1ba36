// A whole release and update: the maker's script signs a build of the real program, a loopback
// server offers it, and the updater of an older installed copy downloads, checks and installs it
// through the real setup run.
#include "TSigningKey.h"
#include "TUpdateSite.h"
#include "settings/TScopedEnvironmentVariable.h"

#include "updates/ProgramVersionStamp.h"
#include "updates/TSelfUpdater.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString Release = QStringLiteral(VANTELO_VERSION);
const QByteArray OldProgram = "ELF" + ProgramVersionStampFor(u"3.0.0.0"_s) + "the installed program";

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

TEST(UpdateEndToEnd, SignsServesAndInstallsARelease)
{
    QTemporaryDir folder;
    TSigningKey maker;
    ASSERT_TRUE(writeFile(folder.filePath(u"signing.pem"_s), maker.PrivateKeyPem()));
    QProcess script;
    script.start(u"bash"_s,
        { QStringLiteral(VANTELO_SIGN_UPDATE_SCRIPT), QStringLiteral(VANTELO_PROGRAM), Release, u"Faster loading"_s,
            folder.filePath(u"signing.pem"_s), folder.filePath(u"release"_s) });
    ASSERT_TRUE(script.waitForFinished(60000));
    ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();

    TUpdateSite site;
    site.InformationText = readFile(folder.filePath(u"release/vantelo.inf"_s)).toStdString();
    site.Archive = readFile(folder.filePath(u"release/vantelo.zip"_s)).toStdString();
    site.Start();

    const QString installed = folder.filePath(u"install/vantelo"_s);
    ASSERT_TRUE(QDir().mkpath(folder.filePath(u"install"_s)));
    ASSERT_TRUE(writeFile(installed, OldProgram));
    ASSERT_TRUE(QDir().mkpath(folder.filePath(u"temp"_s)));

    // The setup run and the updated program it starts inherit this: no display, so the updated
    // program ends by itself, and a scratch home for its settings.
    const TScopedEnvironmentVariable home("HOME", QFile::encodeName(folder.path()));
    const TScopedEnvironmentVariable configuration("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(u"config"_s)));
    const TScopedEnvironmentVariable platform("QT_QPA_PLATFORM", std::nullopt);
    const TScopedEnvironmentVariable display("DISPLAY", std::nullopt);
    const TScopedEnvironmentVariable wayland("WAYLAND_DISPLAY", std::nullopt);

    TUpdateSurroundings surroundings;
    surroundings.PublicKey = maker.PublicKey();
    surroundings.TempFolder = folder.filePath(u"temp/"_s);
    surroundings.IsPackaged = [](const QString &) { return false; };
    TSelfUpdater updater(surroundings);
    std::optional<TUpdateOffer> offered;
    const quint16 result = updater.DoUpdate(site.Request(u"3.0.0.0"_s, installed),
        [&offered](const TUpdateOffer &offer, const TUpdateProceedProc &proceed) {
            offered = offer;
            return proceed([](int) {}, [] { return false; }, [] {}) ? TOfferResult::Ok : TOfferResult::Abort;
        });
    EXPECT_EQ(result, urStarted);
    ASSERT_TRUE(offered.has_value());
    EXPECT_EQ(offered->Version, Release);
    EXPECT_EQ(offered->Description, u"Faster loading"_s);

    // The setup run goes on on its own: it replaces the program, then removes the update's folder.
    const QDir temp(folder.filePath(u"temp"_s));
    QDeadlineTimer deadline(60000);
    while (
        !(readFile(installed) == readFile(QStringLiteral(VANTELO_PROGRAM)) && temp.isEmpty()) && !deadline.hasExpired())
        QThread::msleep(50);
    EXPECT_EQ(readFile(installed), readFile(QStringLiteral(VANTELO_PROGRAM)));
    EXPECT_EQ(readFile(installed + u"_previous"_s), OldProgram);
    EXPECT_TRUE(temp.isEmpty()) << temp.entryList().join(u' ').toStdString();
}

} // namespace
