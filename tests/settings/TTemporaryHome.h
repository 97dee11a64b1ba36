/*
 * Points HOME and XDG_CONFIG_HOME at a home folder and a config folder inside a new temporary
 * folder, and creates both folders.
 */
#pragma once

#include "TScopedEnvironmentVariable.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A fresh home folder ($HOME) and configuration folder ($XDG_CONFIG_HOME) for one test.
class TTemporaryHome
{
public:
    TTemporaryHome()
        : FHome("HOME", QFile::encodeName(Root() + QStringLiteral("/home")))
        , FConfig("XDG_CONFIG_HOME", QFile::encodeName(Root() + QStringLiteral("/config")))
    {
        QDir().mkpath(Home());
        QDir().mkpath(Config());
    }

    QString Root() const { return FRoot.path(); }
    QString Home() const { return Root() + QStringLiteral("/home"); }
    QString Config() const { return Root() + QStringLiteral("/config"); }

private:
    // Declared before FHome and FConfig so it already exists when their initializers call Root();
    // members are built in declaration order.
    QTemporaryDir FRoot;
    TScopedEnvironmentVariable FHome;
    TScopedEnvironmentVariable FConfig;
};
