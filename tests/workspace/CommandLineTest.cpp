/*
 * Checks how program arguments decide between a quiet conversion and opening the window.
 * isCommandLineQuiet judges the argument list and the global SkipCommandLine flag,
 * WithoutToolkitOptions strips toolkit options before any file is named, and TCommandLine::Parse
 * splits the list into profile, inputs and output against a folder of profiles. Where the outcome
 * depends on what is on disk, the tests create real files in temporary folders.
 */
#include "workspace/TCommandLine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Turns C string literals into a QStringList, read as UTF-8, so each case can be written inline.
QStringList args(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *a : list)
        result << QString::fromUtf8(a);
    return result;
}

// Quiet takes two or more arguments, the last ending in ".qif" in any case. "dir.x/.qif" passes
// because only the ending counts, while "folder.qif/out" and "out.qif.txt" fail on their endings,
// and one argument or none never qualifies.
TEST(CommandLine, QuietNeedsTwoArgumentsEndingInQif)
{
    EXPECT_TRUE(isCommandLineQuiet(args({ "a.qfx", "out.qif" })));
    EXPECT_TRUE(isCommandLineQuiet(args({ "a.qfx", "b.ofx", "out.QIF" })));
    EXPECT_TRUE(isCommandLineQuiet(args({ "a.qfx", "dir.x/.qif" })));
    EXPECT_FALSE(isCommandLineQuiet(args({ "out.qif" })));
    EXPECT_FALSE(isCommandLineQuiet(args({ "a.qfx", "out.qif.txt" })));
    EXPECT_FALSE(isCommandLineQuiet(args({ "a.qfx", "qif" })));
    EXPECT_FALSE(isCommandLineQuiet(args({ "a.qfx", "folder.qif/out" })));
    EXPECT_FALSE(isCommandLineQuiet({}));
    // SkipCommandLine is global state, so the test sets it to show it overrides a quiet list and
    // then clears it before later tests run.
    SkipCommandLine = true;
    EXPECT_FALSE(isCommandLineQuiet(args({ "a.qfx", "out.qif" })));
    SkipCommandLine = false;
}

// "vantelo a.ofx b.ofx" opens two statements in the window: an existing OFX-family file is
// never taken for an output, so no such command line overwrites a statement.
TEST(CommandLine, OfxFamilyOutputOnlyWhenNoFileHasItsName)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString existing = folder.filePath(QStringLiteral("b.OFX"));
    QFile statement(existing);
    ASSERT_TRUE(statement.open(QIODevice::WriteOnly));
    statement.close();

    // Each missing output with an OFX-family or QIF extension makes the list quiet, and Parse
    // returns that absolute path unchanged as Output.
    for (const char *output : { "new.ofx", "new.QFX", "new.qbo", "new.qif" }) {
        const QString missing = folder.filePath(QString::fromUtf8(output));
        EXPECT_TRUE(isCommandLineQuiet({ QStringLiteral("a.ofx"), missing })) << output;
        EXPECT_EQ(TCommandLine::Parse({ QStringLiteral("a.ofx"), missing }, folder.path() + u'/').Output, missing);
    }
    // b.OFX exists with an upper-case extension, so it is treated as a statement: the list is not
    // quiet, Output stays empty and both files become inputs.
    EXPECT_FALSE(isCommandLineQuiet({ QStringLiteral("a.ofx"), existing }));
    const TCommandLine both = TCommandLine::Parse({ QStringLiteral("a.ofx"), existing }, folder.path() + u'/');
    EXPECT_EQ(both.Output, QString());
    EXPECT_EQ(both.Inputs, QStringList({ QStringLiteral("a.ofx"), existing }));
    EXPECT_FALSE(isCommandLineQuiet(args({ "a.ofx", "out.ofx.txt" })));
}

// Options such as "-style Fusion" and "--style x" are dropped along with their values,
// "-platform=xcb" and "--reverse" are dropped alone, and "--report" and a bare "-" are kept as
// arguments.
TEST(CommandLine, ToolkitOptionsNameNoFile)
{
    EXPECT_EQ(WithoutToolkitOptions(args({ "a.ofx", "out.qif", "-style", "Fusion" })), args({ "a.ofx", "out.qif" }));
    EXPECT_EQ(WithoutToolkitOptions(args({ "-platform=xcb", "--reverse", "a.ofx", "--style", "x", "out.qif" })),
        args({ "a.ofx", "out.qif" }));
    EXPECT_EQ(WithoutToolkitOptions(args({ "--report", "a.ofx", "-", "out.qif" })),
        args({ "--report", "a.ofx", "-", "out.qif" }));
    // After "--" every argument is a file, whatever its name.
    EXPECT_EQ(WithoutToolkitOptions(args({ "-sync", "--", "-style", "out.qif" })), args({ "--", "-style", "out.qif" }));
}

// A folder holding bank.csvmap serves as the profile folder, with a trailing '/' appended to its
// path, so that "bank" can be recognised as a profile name.
TEST(CommandLine, SplitsProfileInputsAndOutput)
{
    QTemporaryDir profiles;
    ASSERT_TRUE(profiles.isValid());
    const QString folder = profiles.path() + u'/';
    QFile profile(folder + QStringLiteral("bank.csvmap"));
    ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
    profile.close();

    // Without a profile match, every argument but the last is an input, and a relative output is
    // made absolute against the current directory.
    TCommandLine plain = TCommandLine::Parse(args({ "a.qfx", "b.ofx", "out.QIF" }), folder);
    EXPECT_EQ(plain.Profile, QString());
    EXPECT_EQ(plain.Inputs, args({ "a.qfx", "b.ofx" }));
    EXPECT_EQ(plain.Output, QDir::current().absoluteFilePath(QStringLiteral("out.QIF")));

    // With bank.csvmap present, a first argument of "bank" becomes Profile, and an absolute output
    // path is kept as given.
    TCommandLine withProfile = TCommandLine::Parse(args({ "bank", "a.qfx", "/tmp/out.qif" }), folder);
    EXPECT_EQ(withProfile.Profile, QStringLiteral("bank"));
    EXPECT_EQ(withProfile.Inputs, args({ "a.qfx" }));
    EXPECT_EQ(withProfile.Output, QStringLiteral("/tmp/out.qif"));

    // The range starts at the last argument, so it is an input, not an output.
    TCommandLine profileOnly = TCommandLine::Parse(args({ "bank", "out.qif" }), folder);
    EXPECT_EQ(profileOnly.Inputs, args({ "out.qif" }));
    EXPECT_EQ(profileOnly.Output, QString());

    // A lone argument is an input even when it ends in ".qif", leaving Output empty.
    TCommandLine single = TCommandLine::Parse(args({ "only.qif" }), folder);
    EXPECT_EQ(single.Inputs, args({ "only.qif" }));
    EXPECT_EQ(single.Output, QString());
}

} // namespace
