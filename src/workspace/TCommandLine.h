#pragma once

#include <QString>
#include <QStringList>

// Set when a "setup" start did not end the process: the command line is then ignored.
extern bool SkipCommandLine;

// True when the command line asks for a conversion without a window: at least two
// arguments, the last one ending in ".qif", or in ".ofx", ".qfx" or ".qbo" and naming no
// existing file (any letter case). `arguments` excludes the program.
bool isCommandLineQuiet(const QStringList &arguments);

// The arguments without the toolkit's own options ("-style Fusion", "-platform=xcb",
// "--reverse"...), which a windowed start takes and which name no file. Arguments after "--" stay.
QStringList WithoutToolkitOptions(const QStringList &arguments);

// [profile] input-file [input-file ...] [output.qif|.ofx|.qfx|.qbo]
struct TCommandLine
{
    QString Profile;
    QStringList Inputs;
    // Empty when the last argument is not an output file; an existing OFX-family file is an
    // input.
    QString Output;

    // The first argument is a mapping profile when profilesFolder holds "<argument>.csvmap".
    static TCommandLine Parse(const QStringList &arguments, const QString &profilesFolder);
};

// What stands before the other arguments of a conversion without a window: "--report" asks for
// a summary on standard output, "--new-only" leaves out the transactions converted before, and
// "--" ends the options, so that a file's name may start with "--".
struct TQuietOptions
{
    bool Report = false;
    bool NewOnly = false;
    // The arguments after the options.
    QStringList Arguments;

    static TQuietOptions Parse(const QStringList &arguments);
};
