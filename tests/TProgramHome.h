#pragma once

// The real program, run the way users and scripts run it: in a private home folder (settings
// under its "config"), in the C locale, with no display to open a window on. The test target
// defines VANTELO_PROGRAM as the program's path.

#include <QProcess>
#include <QTemporaryDir>

struct TProgramRun
{
    // -1 when the program crashed or did not end within a minute.
    int ExitCode = -1;
    QString Stdout;
    QString Stderr;
};

class TProgramHome
{
public:
    bool isValid() const { return FHome.isValid(); }
    QString Path(const QString &relative) const { return FHome.filePath(relative); }

    // `extra` variables are added to the environment, or replace what it has.
    TProgramRun Run(const QStringList &arguments, const QProcessEnvironment &extra = {}) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *display : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
            environment.remove(QString::fromLatin1(display));
        environment.insert(QStringLiteral("HOME"), FHome.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("config")));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        for (const QString &name : extra.keys())
            environment.insert(name, extra.value(name));

        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(FHome.path());
        process.start(QStringLiteral(VANTELO_PROGRAM), arguments);
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return {};
        }
        return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError()) };
    }

private:
    QTemporaryDir FHome;
};
