/*
 * Checks the message and desktop-open helpers through a recording user interface. A message takes
 * the default caption unless it is given one. ShellOpen turns its text into a URL and asks the
 * user interface to open it, and an open that fails becomes a warning message. The console user
 * interface writes each message to standard error and answers without asking.
 */
#include "workspace/DesktopServices.h"

#include "workspace/TConsoleUserInterface.h"
#include "workspace/TRecordingUserInterface.h"
#include "workspace/TScopedUserInterface.h"

#include "settings/SettingsTestFiles.h"
#include "workspace/UrlPrinter.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Installs a recording user interface that answers Yes for the test's lifetime. The default
// caption is cleared afterwards so no later test inherits it.
class TDesktopServicesTest : public ::testing::Test
{
protected:
    TDesktopServicesTest() { FUserInterface->Answer = TMessageResult::Yes; }
    ~TDesktopServicesTest() override { SetMessageCaption({}); }

    TScopedRecordingUserInterface FInstalled;
    // Declared after FInstalled, so it is set only once the recording interface exists.
    TRecordingUserInterface *FUserInterface = &FInstalled.Recorded();
};

TEST_F(TDesktopServicesTest, AMessageWithoutCaptionCarriesTheDefaultCaption)
{
    SetMessageCaption(u"Vantelo"_s);
    const TMessageResult answer = ShowMessageBox(
        u"Would you like to send the language file?"_s, { TMessageIcon::Question, TMessageButtons::YesNo });
    // An explicit caption replaces the default one for this message only.
    ShowMessageBox(u"Cannot save to this file"_s, { TMessageIcon::Information, TMessageButtons::Ok }, u"Other"_s);

    EXPECT_EQ(answer, TMessageResult::Yes);
    ASSERT_EQ(FUserInterface->Messages.size(), 2u);
    EXPECT_EQ(FUserInterface->Messages[0].Text, u"Would you like to send the language file?"_s);
    EXPECT_EQ(FUserInterface->Messages[0].Caption, u"Vantelo"_s);
    EXPECT_EQ(FUserInterface->Messages[0].Icon, TMessageIcon::Question);
    EXPECT_EQ(FUserInterface->Messages[0].Buttons, TMessageButtons::YesNo);
    EXPECT_EQ(FUserInterface->Messages[1].Caption, u"Other"_s);
}

TEST_F(TDesktopServicesTest, AddressesStayAddressesAndEverythingElseIsAnAbsoluteFile)
{
    const QTemporaryDir folder;
    const QString existing = folder.filePath(u"out.qif"_s);
    WriteWholeFile(existing, "!Type:Bank\r\n");
    // A folder named like a URL scheme, to show that an existing path wins over the scheme.
    const QString oddButExisting = folder.filePath(u"https:"_s);
    QDir().mkpath(oddButExisting);

    ShellOpen(u"https://www.example.com/help?topic=qif&lang=en"_s);
    ShellOpen(u"mailto:support@example.com"_s);
    ShellOpen(existing);
    // This is not an existing file, so it is taken as a path, and the expected URL has the doubled
    // slash after "a:" collapsed.
    ShellOpen(u"/tmp/not here/a://b.qif"_s);
    // A relative name is resolved against the current folder.
    ShellOpen(u"-n.qif"_s);
    ShellOpen(oddButExisting);
    // An empty text opens nothing, so seven calls give six URLs.
    ShellOpen(QString());

    const QList<QUrl> expected { QUrl(u"https://www.example.com/help?topic=qif&lang=en"_s),
        QUrl(u"mailto:support@example.com"_s), QUrl::fromLocalFile(existing),
        QUrl::fromLocalFile(u"/tmp/not here/a:/b.qif"_s),
        QUrl::fromLocalFile(QDir::current().absoluteFilePath(u"-n.qif"_s)), QUrl::fromLocalFile(oddButExisting) };
    EXPECT_EQ(FUserInterface->Opened, expected);
}

TEST_F(TDesktopServicesTest, WhatTheDesktopCannotOpenIsNamedInAMessage)
{
    ShellOpen(u"https://www.example.com/help"_s);
    EXPECT_TRUE(FUserInterface->Messages.empty());

    // The recorder now reports that the desktop could not open the address.
    FUserInterface->OpenAnswer = false;
    ShellOpen(u"https://www.example.com/help"_s);
    ASSERT_EQ(FUserInterface->Messages.size(), 1u);
    EXPECT_EQ(FUserInterface->Messages[0].Text,
        u"https://www.example.com/help could not be opened: this desktop has no program set up to open it."_s);
    EXPECT_EQ(FUserInterface->Messages[0].Icon, TMessageIcon::Warning);
}

struct TConsoleAnswerCase
{
    TMessageButtons Buttons;
    TMessageResult Expected;
};

class TConsoleUserInterfaceTest : public ::testing::TestWithParam<TConsoleAnswerCase>
{
};

// Without a window nobody can answer: the message goes to standard error with its caption and
// the answer is the one that starts nothing.
TEST_P(TConsoleUserInterfaceTest, WritesToStandardErrorAndCommitsToNothing)
{
    TConsoleUserInterface console;
    ::testing::internal::CaptureStderr();
    // The caption and then the text go on one line of standard error.
    const TMessageResult answer = console.ShowMessage(
        u"Cannot save to this file"_s, { TMessageIcon::Information, GetParam().Buttons }, u"Vantelo"_s);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Vantelo: Cannot save to this file\n");
    EXPECT_EQ(answer, GetParam().Expected);
}

// Ok gives Ok, YesNo gives No and AbortRetryIgnore gives Abort. Every other set here holds Cancel
// and gives Cancel.
INSTANTIATE_TEST_SUITE_P(Buttons, TConsoleUserInterfaceTest,
    ::testing::Values(TConsoleAnswerCase { TMessageButtons::Ok, TMessageResult::Ok },
        TConsoleAnswerCase { TMessageButtons::OkCancel, TMessageResult::Cancel },
        TConsoleAnswerCase { TMessageButtons::YesNo, TMessageResult::No },
        TConsoleAnswerCase { TMessageButtons::YesNoCancel, TMessageResult::Cancel },
        TConsoleAnswerCase { TMessageButtons::RetryCancel, TMessageResult::Cancel },
        TConsoleAnswerCase { TMessageButtons::AbortRetryIgnore, TMessageResult::Abort }));

TEST(DefaultUserInterfaceTest, WithoutAWindowMessagesGoToStandardError)
{
    SetMessageCaption(u"Vantelo"_s);
    ::testing::internal::CaptureStderr();
    const TMessageResult answer = ShowMessageBox(u"The application is up to date"_s, { TMessageIcon::Information });
    // Cleared before the checks, so a failing check cannot leave the caption set.
    SetMessageCaption({});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Vantelo: The application is up to date\n");
    EXPECT_EQ(answer, TMessageResult::Ok);
}

} // namespace
